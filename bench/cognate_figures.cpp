// The development harness of the cognate sets: for each dataset named on
// the command line (default: the two development datasets beside the
// project), every model judges the dataset once, and the sets of both
// methods at every threshold of a coarse grid are measured against the
// experts by B-cubed, as `cognates --expert` measures them; with the two
// trivial partitions (one set per concept, every word alone) for scale.
//   build/cognate_figures [DATASET...] [--models program,ned,...]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "comparison/cognate_agreement.h"
#include "comparison/dataset_judgements.h"

namespace {

using namespace varlune;

std::vector<ModelKind> modelsNamed(const std::string& list) {
  std::vector<ModelKind> models;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    ModelKind kind;
    if (!parseModelName(list.substr(start, end - start), kind)) {
      std::fprintf(stderr, "no model %s\n", list.substr(start, end - start).c_str());
      std::exit(2);
    }
    models.push_back(kind);
    start = end + 1;
  }
  return models;
}

// The thresholds tried: distances of the whole scale for the models whose
// distance is one, levels of p or q for those read against a null.
std::vector<double> thresholdGrid(ModelKind model) {
  if (model == ModelKind::program || model == ModelKind::ned)
    return {0.1, 0.2, 0.3, 0.4, 0.45, 0.5, 0.55, 0.6, 0.7};
  return {0.001, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2};
}

double bcubedF(const Dataset& dataset, const DatasetJudgements& judgements, ClusterMethod method,
               double threshold, int threads) {
  ClusterSettings settings;
  settings.method = method;
  settings.threshold = threshold;
  settings.threads = threads;
  std::vector<ConceptCognates> cognates;
  if (!findCognateSets(judgements, settings, cognates)) return -1;
  const CognateAgreement agreement = agreementWithExperts(dataset, judgements, cognates);
  return agreement.overall ? agreement.overall->f : -1;
}

void measureDataset(const std::string& path, const std::vector<ModelKind>& models, int threads) {
  Dataset dataset;
  DatasetError error;
  if (!readDataset(path, dataset, &error)) bench::failBenchmark(describeDatasetError(error));
  std::vector<std::uint32_t> languages;
  for (std::uint32_t language = 0; language < dataset.languages.size(); ++language) languages.push_back(language);
  std::printf("\n## %s (%zu languages, %s)\n\n", path.c_str(), languages.size(),
              std::string(formColumnName(defaultFormColumn(dataset))).c_str());
  bool first = true;
  for (ModelKind kind : models) {
    ModelSettings model;
    model.model = kind;
    DatasetJudgements judgements;
    std::string err;
    if (!judgeDataset(dataset, languages, defaultFormColumn(dataset), model, threads, judgements, &err))
      bench::failBenchmark(err);
    if (first) {
      // Every word joined within its concept (a threshold above any
      // distance) and every word alone (one below any).
      std::printf("one set per concept: F %.4f; every word alone: F %.4f\n\n",
                  bcubedF(dataset, judgements, ClusterMethod::upgma, 2, threads),
                  bcubedF(dataset, judgements, ClusterMethod::upgma, -1, threads));
      first = false;
    }
    const std::vector<double> grid = thresholdGrid(kind);
    std::printf("| %s |", std::string(modelName(kind)).c_str());
    for (double threshold : grid) std::printf(" %g |", threshold);
    std::printf("\n|---|");
    for (std::size_t k = 0; k < grid.size(); ++k) std::printf("---|");
    std::printf("\n");
    for (ClusterMethod method : {ClusterMethod::upgma, ClusterMethod::infomap}) {
      std::printf("| %s |", std::string(clusterMethodName(method)).c_str());
      for (double threshold : grid) std::printf(" %.4f |", bcubedF(dataset, judgements, method, threshold, threads));
      std::printf("\n");
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> datasets;
  std::vector<ModelKind> models = allModels();
  for (int k = 1; k < argc; ++k) {
    const std::string argument = argv[k];
    if (argument == "--models" && k + 1 < argc) models = modelsNamed(argv[++k]);
    else datasets.push_back(argument);
  }
  if (datasets.empty()) {
    const std::string shared = std::string(VARLUNE_SOURCE_DIR) + "/../shared/data/";
    datasets = {shared + "leeainu", shared + "kessler"};
  }
  const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::printf("# B-cubed F of the cognate sets against the experts' (UPGMA and Infomap, each threshold)\n");
  for (const std::string& dataset : datasets) measureDataset(dataset, models, threads);
}
