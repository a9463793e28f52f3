// The development harness of the models: every model measured against the
// experts of each dataset named on the command line (default: the two
// development datasets), one table per dataset, as `evaluate` measures them.
//   build/model_figures [DATASET...] [--models spec,ned,...] [--form segments]
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "comparison/evaluation.h"

namespace {

using namespace varlune;

std::string figure(double value) {
  if (std::isnan(value)) return "  n/a";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

std::vector<ModelSettings> modelsNamed(const std::string& list) {
  std::vector<ModelSettings> models;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string name = list.substr(start, end - start);
    ModelSettings settings;
    if (name == "spec1") {
      settings.passNumber = 1;
    } else if (!parseModelName(name, settings.model)) {
      std::fprintf(stderr, "no model %s\n", name.c_str());
      std::exit(2);
    }
    models.push_back(settings);
    start = end + 1;
  }
  return models;
}

void printEvaluation(const std::string& path, const Evaluation& evaluation) {
  std::printf("%s\n%-26s %6s %6s %6s %6s %6s %6s %6s %6s\n", path.c_str(), "model", "P", "R",
              "F1", "AUC", "mAUC", "r", "rho", "unrel");
  for (const ModelFigures& model : evaluation.models) {
    std::printf("%-26s %6s %6s %6s %6s %6s %6s %6s %6s\n", model.model.c_str(),
                figure(model.precision).c_str(), figure(model.recall).c_str(),
                figure(model.f1).c_str(), figure(model.rocAuc).c_str(),
                figure(model.meanRocAuc).c_str(), figure(model.pearson).c_str(),
                figure(model.spearman).c_str(), figure(model.unrelatedRelatedShare).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> datasets;
  std::string models = "spec1,spec,ned";
  FormColumn column = FormColumn::segments;
  bool columnGiven = false;
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--models") == 0 && k + 1 < argc) {
      models = argv[++k];
    } else if (std::strcmp(argv[k], "--form") == 0 && k + 1 < argc) {
      columnGiven = parseFormColumn(argv[++k], column);
    } else {
      datasets.push_back(argv[k]);
    }
  }
  if (datasets.empty()) datasets = {"/work/shared/data/leeainu", "/work/shared/data/kessler"};
  for (const std::string& path : datasets) {
    Dataset dataset;
    DatasetError error;
    if (!readDataset(path, dataset, &error)) {
      std::fprintf(stderr, "%s\n", describeDatasetError(error).c_str());
      return 1;
    }
    const FormColumn used = columnGiven ? column : defaultFormColumn(dataset);
    printEvaluation(path, evaluateModels(dataset, used, modelsNamed(models), languagePairThreads()));
  }
  return 0;
}
