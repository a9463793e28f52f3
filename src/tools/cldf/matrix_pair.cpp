#include "tools/cldf/matrix_pair.h"

#include <utility>

#include "tools/cldf/lists_command.h"
#include "wordlists/builder.h"

namespace varlune {

namespace {

void countVerdict(LanguagePairCounts& counts, int relatedness) {
  switch (verdictKindOf(relatedness)) {
    case VerdictKind::related: ++counts.related; break;
    case VerdictKind::notRelated: ++counts.notRelated; break;
    case VerdictKind::unsure: ++counts.unsure; break;
  }
}

void countExperts(LanguagePairCounts& counts, const Dataset& dataset,
                  const MatrixLanguage& first, const MatrixLanguage& second,
                  const std::vector<std::uint32_t>& concepts) {
  for (std::uint32_t meaning : concepts) {
    const CognateVerdict verdict = cognateVerdict(dataset, first.words, second.words, meaning);
    if (verdict == CognateVerdict::unknown) continue;
    ++counts.judgedMeanings;
    if (verdict == CognateVerdict::yes) ++counts.cognatePairs;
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
  chosen.words = chooseLanguageWords(dataset, language, column);
  return chosen;
}

SharedLists sharedListsOf(const MatrixLanguage& first, const MatrixLanguage& second) {
  SharedLists lists;
  lists.concepts = pairedConcepts(first.words, second.words, ConceptSelection::shared);
  lists.first = listLinesOf(first, lists.concepts);
  lists.second = listLinesOf(second, lists.concepts);
  return lists;
}

bool relatednessOfLists(const ListLines& first, const ListLines& second,
                        const MatrixSettings& settings, MatrixPairWork& work,
                        std::vector<int>& relatedness, Stop* stop) {
  relatedness.clear();
  WordList firstList;
  WordList secondList;
  if (!buildWordList(first.fileName, first.title, first.words, &firstList, stop) ||
      !buildWordList(second.fileName, second.title, second.words, &secondList, stop))
    return false;
  PreparedRun& run = work.run;
  run.firstFileName = first.fileName;
  run.secondFileName = second.fileName;
  if (!prepareRunFromLists(std::move(firstList), std::move(secondList), &run, stop))
    return false;
  // The matrix shares its language pairs out among threads already, so each
  // pair's passes take one thread.
  computeFirstPassOn(&run, 1);
  if (settings.passNumber == 2) computeSecondPassOn(&run, settings.minimumMatch, 1);
  relatedness.reserve(static_cast<std::size_t>(run.wordPairCount));
  for (int pair = 1; pair <= run.wordPairCount; ++pair) {
    judgeRunPair(run, settings.passNumber, pair, settings.minimumMatch, &work.alignment,
                 &work.judgement);
    relatedness.push_back(work.judgement.relatedness);
  }
  return true;
}

PairComparison compareLanguagePair(const Dataset& dataset, const MatrixLanguage& first,
                                   const MatrixLanguage& second,
                                   const MatrixSettings& settings, MatrixPairWork& work) {
  PairComparison comparison;
  const SharedLists lists = sharedListsOf(first, second);
  comparison.counts.sharedMeanings = static_cast<int>(lists.concepts.size());
  countExperts(comparison.counts, dataset, first, second, lists.concepts);
  if (lists.concepts.empty()) return comparison;
  Stop stop;
  if (!relatednessOfLists(lists.first, lists.second, settings, work, comparison.relatedness,
                          &stop)) {
    comparison.error = stopText(stop);
    return comparison;
  }
  for (int value : comparison.relatedness) countVerdict(comparison.counts, value);
  return comparison;
}

}  // namespace varlune
