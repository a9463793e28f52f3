#include "tools/cldf/matrix_pair.h"

#include "align/alignment.h"
#include "align/verdict.h"
#include "stats/counting.h"
#include "stats/scores.h"
#include "tools/cldf/lists_command.h"
#include "wordlists/alphabet.h"
#include "wordlists/cleaning.h"
#include "wordlists/wordlist.h"

namespace varlune {

namespace {

// INTERIM: until the word-list builder lands, the list is built here.
WordList interimList(const ListLines& lines) {
  WordList list = newWordList();
  list.title = lines.title;
  list.encoding = TextEncoding::utf8;
  for (std::string word : lines.words) {
    cleanWord(word);
    list.words.push_back(storeString(list, word));
    list.bytesHeld += static_cast<std::uint32_t>(word.size() + 1);
  }
  list.wordCount = static_cast<std::int16_t>(lines.words.size());
  return list;
}

void countVerdict(LanguagePairCounts& counts, int relatedness) {
  if (relatedness > 10)
    ++counts.related;
  else if (relatedness < -10)
    ++counts.notRelated;
  else
    ++counts.unsure;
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
  lines.title = language.listTitle;
  lines.words.reserve(concepts.size());
  for (std::uint32_t meaning : concepts)
    lines.words.push_back(listWordLine(language.words.words[meaning]));
  return lines;
}

}  // namespace

MatrixLanguage matrixLanguageOf(const Dataset& dataset, std::uint32_t language,
                                FormColumn column) {
  MatrixLanguage chosen;
  chosen.id = dataset.languages[language].id;
  chosen.listTitle = listTitle(dataset, dataset.languages[language], column);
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
                        std::vector<int>& relatedness, std::string* err) {
  relatedness.clear();
  if (first.words.size() > static_cast<std::size_t>(maxWordCount)) {
    if (err)
      *err = "they share " + std::to_string(first.words.size()) +
             " meanings, more than a word list holds (" + std::to_string(maxWordCount) + ")";
    return false;
  }
  const WordList firstList = interimList(first);
  const WordList secondList = interimList(second);
  Alphabet alphabet;
  if (!learnLetters(alphabet, firstList) || !learnLetters(alphabet, secondList)) {
    if (err) *err = "their lists hold more different letters than a table can take";
    return false;
  }
  CorrespondenceTable firstPass = newCorrespondenceTable(letterCodeCount(alphabet));
  const int pairs = firstList.wordCount;
  for (int k = 1; k <= pairs; ++k) {
    wordLetters(alphabet, firstList.encoding, wordAt(firstList, k), work.firstLetters);
    wordLetters(alphabet, secondList.encoding, wordAt(secondList, k), work.secondLetters);
    countAllPairs(firstPass, work.firstLetters, work.secondLetters);
  }
  computeTotals(firstPass);
  computeMatchScores(firstPass);
  CorrespondenceTable secondPass;
  CorrespondenceTable* verdictTable = &firstPass;
  if (settings.passNumber == 2) {
    secondPass = newCorrespondenceTable(letterCodeCount(alphabet));
    for (int k = 1; k <= pairs; ++k) {
      wordLetters(alphabet, firstList.encoding, wordAt(firstList, k), work.firstLetters);
      wordLetters(alphabet, secondList.encoding, wordAt(secondList, k), work.secondLetters);
      alignPair(firstPass, work.firstLetters, work.secondLetters, settings.minimumMatch,
                work.alignedFirst, work.alignedSecond);
      countAlignedPairs(secondPass, work.alignedFirst, work.alignedSecond);
    }
    computeTotals(secondPass);
    computeMatchScores(secondPass);
    verdictTable = &secondPass;
  }
  relatedness.reserve(static_cast<std::size_t>(pairs));
  for (int k = 1; k <= pairs; ++k) {
    wordLetters(alphabet, firstList.encoding, wordAt(firstList, k), work.firstLetters);
    wordLetters(alphabet, secondList.encoding, wordAt(secondList, k), work.secondLetters);
    alignPair(*verdictTable, work.firstLetters, work.secondLetters, settings.minimumMatch,
              work.alignedFirst, work.alignedSecond);
    relatedness.push_back(relatednessOf(*verdictTable, work.alignedFirst, work.alignedSecond));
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
  if (!relatednessOfLists(lists.first, lists.second, settings, work, comparison.relatedness,
                          &comparison.error))
    return comparison;
  for (int value : comparison.relatedness) countVerdict(comparison.counts, value);
  return comparison;
}

}  // namespace varlune
