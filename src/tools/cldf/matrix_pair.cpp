#include "tools/cldf/matrix_pair.h"

#include <cmath>

#include "comparison/language_pair.h"
#include "tools/cldf/lists_command.h"

namespace varlune {

namespace {

void countVerdicts(LanguagePairCounts& counts, const ModelSettings& settings,
                   const LanguagePairVerdicts& verdicts) {
  // Under spec a pair's verdict is one of the sentence's three cases.
  for (const WordPairVerdict& verdict : verdicts.pairs) {
    if (settings.model != ModelKind::spec) {
      ++(verdict.related ? counts.related : counts.notRelated);
      continue;
    }
    switch (verdictKindOf(static_cast<int>(verdict.score))) {
      case VerdictKind::related: ++counts.related; break;
      case VerdictKind::notRelated: ++counts.notRelated; break;
      case VerdictKind::unsure: ++counts.unsure; break;
    }
  }
}

void countExperts(LanguagePairCounts& counts, const LanguagePairWords& words) {
  for (const ExpertPair& expert : words.experts) {
    if (expert.verdict == CognateVerdict::unknown) continue;
    ++counts.judgedMeanings;
    if (expert.verdict == CognateVerdict::yes) ++counts.cognatePairs;
  }
}

ListLines listLinesOf(const MatrixLanguage& language,
                      const std::vector<std::uint32_t>& concepts) {
  ListLines lines;
  lines.fileName = language.listFileName;
  lines.title = language.listTitle;
  lines.words.reserve(concepts.size());
  for (std::uint32_t meaning : concepts)
    lines.words.push_back(listWordLine(language.words.words[meaning]));
  return lines;
}

ComparedLanguage comparedOf(const MatrixLanguage& language) {
  return {language.words.language, language.column, language.words};
}

std::string stopText(const Stop& stop) {
  return "error " + std::to_string(stop.errorNumber) + " at " + stop.place;
}

}  // namespace

MatrixLanguage matrixLanguageOf(const Dataset& dataset, std::uint32_t language,
                                FormColumn column) {
  MatrixLanguage chosen;
  chosen.id = dataset.languages[language].id;
  chosen.name = dataset.languages[language].name.empty() ? chosen.id : dataset.languages[language].name;
  chosen.listFileName = fileNameOfId(chosen.id) + ".txt";
  chosen.listTitle = listTitle(dataset.languages[language]);
  chosen.column = column;
  chosen.words = chooseLanguageWords(dataset, language, column);
  return chosen;
}

ModelSettings modelSettingsOf(const MatrixSettings& settings) {
  ModelSettings model;
  model.model = settings.model;
  model.passNumber = settings.passNumber;
  model.minimumMatch = settings.minimumMatch;
  model.permutations = settings.permutations;
  model.seed = settings.seed;
  model.alpha = settings.alpha;
  model.threads = 1;
  return model;
}

SharedLists sharedListsOf(const MatrixLanguage& first, const MatrixLanguage& second) {
  SharedLists lists;
  lists.concepts = pairedConcepts(first.words, second.words, ConceptSelection::shared);
  lists.first = listLinesOf(first, lists.concepts);
  lists.second = listLinesOf(second, lists.concepts);
  return lists;
}

PairComparison compareLanguagePair(const Dataset& dataset, const MatrixLanguage& first,
                                   const MatrixLanguage& second,
                                   const MatrixSettings& settings, MatrixPairWork& work) {
  PairComparison comparison;
  const ComparedLanguage one = comparedOf(first);
  const ComparedLanguage two = comparedOf(second);
  const LanguagePairWords words = languagePairWords(dataset, one, two);
  comparison.counts.sharedMeanings = static_cast<int>(words.concepts.size());
  countExperts(comparison.counts, words);
  if (words.concepts.empty()) return comparison;
  Stop stop;
  if (!prepareLanguagePairRun(dataset, one, two, words, &work.run, &stop)) {
    comparison.error = stopText(stop);
    return comparison;
  }
  const ModelSettings model = modelSettingsOf(settings);
  judgeWordPairs(&work.run, model, &work.model, &work.verdicts);
  countVerdicts(comparison.counts, model, work.verdicts);
  if (isCalibrated(model.model) && !std::isnan(work.verdicts.languagePValue))
    comparison.languagePValue = work.verdicts.languagePValue;
  if (isCalibrated(model.model) && !std::isnan(work.verdicts.languageDistance))
    comparison.modelDistance = work.verdicts.languageDistance;
  if (pairScoreOf(model.model) == PairScore::relatedness) {
    comparison.relatedness.reserve(work.model.scores.size());
    for (double relatedness : work.model.scores)
      comparison.relatedness.push_back(static_cast<int>(relatedness));
  }
  return comparison;
}

}  // namespace varlune
