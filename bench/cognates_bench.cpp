// A whole dataset from its files to its cognate sets, the files `cognates`
// writes, the tree with 100 bootstrap replicates and the dataset page: all
// 19 varieties of leeainu (171 language pairs), and a generated dataset of
// 200 languages and 200 concepts (19,900 language pairs), on one thread and
// on every core, by the default model and method of `cognates` (sounds, 200
// shuffled pairings per language pair, Infomap) and, for scale, by edit
// distance.
//
// The full leeainu is not part of the project (the tests carry three of its
// varieties); it is read from VARLUNE_LEEAINU, or else from the shared data
// folder beside the project, and the benchmark is skipped without it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "comparison/dataset_judgements.h"
#include "comparison/dataset_tree.h"
#include "support/matrix/generated_dataset.h"
#include "support/temp_files.h"
#include "tools/cldf/cognates_command.h"
#include "tools/cldf/cognates_outputs.h"
#include "tools/cldf/dataset_page.h"

namespace varlune {
namespace {

std::string leeainuFolder() {
  if (const char* folder = std::getenv("VARLUNE_LEEAINU")) return folder;
  return std::string(VARLUNE_SOURCE_DIR) + "/../shared/data/leeainu/cldf";
}

const std::string& generatedFolder() { return testing::generatedDatasetFolder(200, 200); }

int allCores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

struct Sizes {
  std::size_t pairs = 0;
  std::size_t sets = 0;
  std::size_t pageBytes = 0;
};

// False, the reason in `err`, when a step fails.
bool wholeDataset(const std::string& folder, ModelKind kind, ClusterMethod method, int threads,
                  Sizes& sizes, std::string* err) {
  DatasetTexts texts;
  Dataset dataset;
  DatasetError error;
  if (!readDatasetTexts(folder, texts, &error) || !buildDataset(texts, dataset, &error)) {
    *err = describeDatasetError(error);
    return false;
  }
  std::vector<std::uint32_t> languages;
  for (std::uint32_t language = 0; language < dataset.languages.size(); ++language) languages.push_back(language);
  ModelSettings model;
  model.model = kind;
  DatasetJudgements judgements;
  if (!judgeDataset(dataset, languages, defaultFormColumn(dataset), model, threads, judgements, err)) return false;
  ClusterSettings clustering;
  clustering.method = method;
  clustering.threshold = defaultThreshold(kind, method);
  clustering.threads = threads;
  FoundCognates found;
  if (!findDatasetCognates(dataset, judgements, clustering, true, found, err)) return false;
  std::vector<DatasetFile> files;
  std::vector<std::string> notes;
  if (!cognatesFiles(texts, dataset, judgements, found, detectionMethodLabel(model, clustering), files, notes,
                     &error)) {
    *err = describeDatasetError(error);
    return false;
  }
  DatasetTreeSettings treeSettings;
  treeSettings.expert = true;
  treeSettings.bootstrap.replicates = 100;
  treeSettings.bootstrap.threads = threads;
  DatasetTree tree;
  if (!treeOfDataset(dataset, judgements, treeSettings, tree, err)) return false;
  DatasetPageInput input;
  input.dataset = &dataset;
  input.judgements = &judgements;
  input.cognates = &found.sets;
  input.words = &found.words;
  input.tree = &tree;
  input.agreement = &*found.agreement;
  sizes.pageBytes = datasetPageHtml(input).size();
  sizes.pairs = judgements.pairs.size();
  sizes.sets = 0;
  for (const ConceptCognates& sets : found.sets) sizes.sets += setCount(sets);
  return true;
}

void benchmarkDataset(benchmark::State& state, const std::string& folder, ModelKind model,
                      ClusterMethod method) {
  const int threads = state.range(0) == 0 ? allCores() : static_cast<int>(state.range(0));
  Sizes sizes;
  for (auto _ : state) {
    std::string err;
    if (!wholeDataset(folder, model, method, threads, sizes, &err)) {
      state.SkipWithError(err.c_str());
      return;
    }
  }
  state.counters["language_pairs"] = static_cast<double>(sizes.pairs);
  state.counters["sets"] = static_cast<double>(sizes.sets);
  state.counters["page_bytes"] = static_cast<double>(sizes.pageBytes);
  state.counters["threads"] = threads;
}

bool leeainuThere(benchmark::State& state) {
  if (std::filesystem::exists(leeainuFolder())) return true;
  state.SkipWithError(("no full leeainu at " + leeainuFolder() + " (set VARLUNE_LEEAINU)").c_str());
  return false;
}

void BM_LeeainuDefault(benchmark::State& state) {
  if (leeainuThere(state))
    benchmarkDataset(state, leeainuFolder(), defaultCognatesModel, defaultClusterMethod);
}
void BM_LeeainuNed(benchmark::State& state) {
  if (leeainuThere(state)) benchmarkDataset(state, leeainuFolder(), ModelKind::ned, defaultClusterMethod);
}
void BM_Generated200x200Default(benchmark::State& state) {
  benchmarkDataset(state, generatedFolder(), defaultCognatesModel, defaultClusterMethod);
}
void BM_Generated200x200Ned(benchmark::State& state) {
  benchmarkDataset(state, generatedFolder(), ModelKind::ned, defaultClusterMethod);
}

// Arg 0: every core.
BENCHMARK(BM_LeeainuDefault)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LeeainuNed)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Generated200x200Default)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_Generated200x200Ned)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace varlune

BENCHMARK_MAIN();
