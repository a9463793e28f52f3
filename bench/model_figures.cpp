// The development harness of the models: every model measured against the
// experts of each dataset named on the command line (default: the two
// development datasets), one table per dataset, as `evaluate` measures them.
//   build/model_figures [DATASET...] [--models spec,ned,...] [--form segments]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// A model as NAME[:SCORE][/wNUMBER][/gNUMBER][/f][/tNUMBER][/pNUMBER][/aNUMBER][/1]:
// what a calibrated model calibrates, the general sounds' weight, the gap,
// free ends, the threshold, the permutations, alpha, pass 1.
ModelSettings modelNamed(const std::string& text) {
  ModelSettings settings;
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::string name = parts[0];
  const std::size_t colon = name.find(':');
  if (colon != std::string::npos) {
    if (!parseModelName(name.substr(colon + 1), settings.calibratedScore)) {
      std::fprintf(stderr, "no model %s\n", name.c_str());
      std::exit(2);
    }
    name = name.substr(0, colon);
  }
  if (!parseModelName(name, settings.model)) {
    std::fprintf(stderr, "no model %s\n", name.c_str());
    std::exit(2);
  }
  for (std::size_t k = 1; k < parts.size(); ++k) {
    const std::string& part = parts[k];
    const double value = part.size() > 1 ? std::atof(part.c_str() + 1) : 0;
    switch (part[0]) {
      case 'w': settings.soundWeight = value; break;
      case 'g': settings.gap = static_cast<float>(value); break;
      case 'f': settings.freeEnds = true; break;
      case 't': settings.soundThreshold = value; break;
      case 'p': settings.permutations = static_cast<int>(value); break;
      case 'a': settings.alpha = value; break;
      case '1': settings.passNumber = 1; break;
      case 's': settings.languageStatistic = static_cast<int>(value); break;
      case 'n': settings.soundPasses = static_cast<int>(value); break;
      case 'l': settings.learntFloor = value; break;
      case 'q': settings.falseDiscovery = static_cast<int>(value); break;
      default: std::fprintf(stderr, "no setting %s\n", part.c_str()); std::exit(2);
    }
  }
  return settings;
}

std::vector<ModelSettings> modelsNamed(const std::string& list) {
  std::vector<ModelSettings> models;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    models.push_back(modelNamed(list.substr(start, end - start)));
    start = end + 1;
  }
  return models;
}

void printPairs(const Dataset& dataset, const Evaluation& evaluation) {
  for (const LanguagePairFigures& pair : evaluation.pairs) {
    std::printf("  %-12s %-12s cog %3d/%3d", dataset.languages[pair.first].id.c_str(),
                dataset.languages[pair.second].id.c_str(), pair.cognatePairs, pair.judgedMeanings);
    for (const ModelPairFigures& model : pair.models)
      std::printf(" | %3d %s p %s", model.related, figure(model.rocAuc).c_str(),
                  figure(model.languagePValue).c_str());
    std::printf("\n");
  }
}

// The word pairs of two languages under the first model, best first.
void dumpPair(const Dataset& dataset, FormColumn column, const ModelSettings& settings,
              const std::string& first, const std::string& second) {
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  for (std::uint32_t k = 0; k < dataset.languages.size(); ++k) {
    if (dataset.languages[k].id == first) a = k;
    if (dataset.languages[k].id == second) b = k;
  }
  const ComparedLanguage one = comparedLanguageOf(dataset, a, column);
  const ComparedLanguage two = comparedLanguageOf(dataset, b, column);
  const LanguagePairWords words = languagePairWords(dataset, one, two);
  PreparedRun run;
  Stop stop;
  if (!prepareLanguagePairRun(dataset, one, two, words, &run, &stop)) return;
  ModelWork work;
  LanguagePairVerdicts verdicts;
  judgeWordPairs(&run, settings, &work, &verdicts);
  std::vector<std::size_t> order(verdicts.pairs.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    return verdicts.pairs[x].score > verdicts.pairs[y].score;
  });
  for (std::size_t k : order) {
    const ExpertPair& expert = words.experts[k];
    std::printf("%-16s %-16s %-16s %s %s score %.3f raw %.3f p %.5f %s\n",
                dataset.concepts[words.concepts[k]].id.c_str(),
                std::string(wordAt(run.firstList, static_cast<int>(k + 1))).c_str(),
                std::string(wordAt(run.secondList, static_cast<int>(k + 1))).c_str(),
                std::string(cognateVerdictName(expert.verdict)).c_str(), expert.borrowed ? "loan" : "    ",
                verdicts.pairs[k].score, work.scores[k], verdicts.pairs[k].pValue,
                verdicts.pairs[k].related ? "RELATED" : "");
  }
}

void printEvaluation(const std::string& path, const Evaluation& evaluation) {
  std::printf("%s\n%-34s %6s %6s %6s %6s %6s %6s %6s %6s\n", path.c_str(), "model", "P", "R",
              "F1", "AUC", "mAUC", "r", "rho", "unrel");
  for (const ModelFigures& model : evaluation.models) {
    std::printf("%-34s %6s %6s %6s %6s %6s %6s %6s %6s\n", model.model.c_str(),
                figure(model.precision).c_str(), figure(model.recall).c_str(),
                figure(model.f1).c_str(), figure(model.rocAuc).c_str(),
                figure(model.meanRocAuc).c_str(), figure(model.pearson).c_str(),
                figure(model.spearman).c_str(), figure(model.unrelatedRelatedShare).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> datasets;
  std::string models = "spec/1,spec,calibrated,ned";
  FormColumn column = FormColumn::segments;
  bool columnGiven = false;
  bool pairs = false;
  bool noLoans = false;
  std::string dumpFirst;
  std::string dumpSecond;
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--models") == 0 && k + 1 < argc) {
      models = argv[++k];
    } else if (std::strcmp(argv[k], "--dump") == 0 && k + 2 < argc) {
      dumpFirst = argv[++k];
      dumpSecond = argv[++k];
    } else if (std::strcmp(argv[k], "--no-loans") == 0) {
      noLoans = true;
    } else if (std::strcmp(argv[k], "--pairs") == 0) {
      pairs = true;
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
    if (!dumpFirst.empty()) {
      dumpPair(dataset, used, modelsNamed(models)[0], dumpFirst, dumpSecond);
      continue;
    }
    std::vector<ComparedLanguage> languages;
    for (std::uint32_t k = 0; k < dataset.languages.size(); ++k)
      languages.push_back(comparedLanguageOf(dataset, k, used));
    const std::vector<ModelSettings> settings = modelsNamed(models);
    Evaluation evaluation = evaluationOf(
        dataset, languages, settings,
        judgeLanguagePairs(dataset, languages, settings, languagePairThreads(), noLoans));
    // Rows named as the models were asked for.
    std::vector<std::string> names;
    for (std::size_t start = 0; start <= models.size();) {
      std::size_t end = models.find(',', start);
      if (end == std::string::npos) end = models.size();
      names.push_back(models.substr(start, end - start));
      start = end + 1;
    }
    for (std::size_t k = 0; k < evaluation.models.size(); ++k)
      evaluation.models[k].model =
          names[k % names.size()] + (k >= names.size() ? " without loans" : "");
    printEvaluation(path, evaluation);
    if (pairs) printPairs(dataset, evaluation);
  }
  return 0;
}
