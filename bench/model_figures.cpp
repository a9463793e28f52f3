// The development harness of the models: every model measured against the
// experts of each dataset named on the command line (default: the two
// development datasets in ../shared/data), one table per dataset, as
// `evaluate` measures them, and with --pairs one row per language pair (per
// model: word pairs judged related, ROC AUC, the languages' p, and in
// brackets their p without the borrowed word pairs).
//   build/model_figures [DATASET...] [--models program,calibrated,ned,sounds]
//                       [--form segments|form|value] [--permutations N]
//                       [--alpha A] [--seed S] [--pass 1|2] [--pairs]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// A p as the tools write it, to 4 significant digits.
std::string pFigure(double value) {
  if (std::isnan(value)) return "  n/a";
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

std::vector<std::string> namesIn(const std::string& list) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    names.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return names;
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

void printPairs(const Dataset& dataset, const Evaluation& evaluation) {
  for (const LanguagePairFigures& pair : evaluation.pairs) {
    std::printf("  %-12s %-12s cognate %3d/%3d", dataset.languages[pair.first].id.c_str(),
                dataset.languages[pair.second].id.c_str(), pair.cognatePairs,
                pair.judgedMeanings);
    for (const ModelPairFigures& model : pair.models)
      std::printf(" | %3d AUC %s p %s (%s)", model.related, figure(model.rocAuc).c_str(),
                  pFigure(model.languagePValue).c_str(),
                  pFigure(model.languagePValueWithoutLoans).c_str());
    std::printf("\n");
  }
}

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr, "model_figures: %s\n", why);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> datasets;
  std::vector<std::string> names = {"program", "calibrated", "ned", "sounds"};
  ModelSettings common;
  FormColumn column = FormColumn::segments;
  bool columnGiven = false;
  bool pairs = false;
  for (int k = 1; k < argc; ++k) {
    const bool hasValue = k + 1 < argc;
    if (std::strcmp(argv[k], "--models") == 0 && hasValue) {
      names = namesIn(argv[++k]);
    } else if (std::strcmp(argv[k], "--form") == 0 && hasValue) {
      if (!parseFormColumn(argv[++k], column)) usage("no such column");
      columnGiven = true;
    } else if (std::strcmp(argv[k], "--permutations") == 0 && hasValue) {
      common.permutations = std::atoi(argv[++k]);
    } else if (std::strcmp(argv[k], "--seed") == 0 && hasValue) {
      common.seed = std::strtoull(argv[++k], nullptr, 10);
    } else if (std::strcmp(argv[k], "--alpha") == 0 && hasValue) {
      common.alpha = std::atof(argv[++k]);
    } else if (std::strcmp(argv[k], "--pass") == 0 && hasValue) {
      common.passNumber = std::atoi(argv[++k]);
    } else if (std::strcmp(argv[k], "--pairs") == 0) {
      pairs = true;
    } else {
      datasets.push_back(argv[k]);
    }
  }
  std::vector<ModelSettings> models;
  for (const std::string& name : names) {
    ModelSettings settings = common;
    if (!parseModelName(name, settings.model)) usage(("no model " + name).c_str());
    models.push_back(settings);
  }
  if (datasets.empty()) {
    // The shared data folder beside the project (or beside its worktrees).
    std::string shared = std::string(VARLUNE_SOURCE_DIR) + "/../shared/data";
    if (const char* folder = std::getenv("VARLUNE_SHARED_DATA")) shared = folder;
    else if (!std::filesystem::exists(shared)) shared = std::string(VARLUNE_SOURCE_DIR) + "/../../shared/data";
    datasets = {shared + "/leeainu", shared + "/kessler"};
  }
  for (const std::string& path : datasets) {
    Dataset dataset;
    DatasetError error;
    if (!readDataset(path, dataset, &error)) {
      std::fprintf(stderr, "%s\n", describeDatasetError(error).c_str());
      return 1;
    }
    const FormColumn used = columnGiven ? column : defaultFormColumn(dataset);
    const Evaluation evaluation = evaluateModels(dataset, used, models, languagePairThreads());
    printEvaluation(path, evaluation);
    if (pairs) printPairs(dataset, evaluation);
  }
  return 0;
}
