#include "tools/cldf/matrix_pair.h"

#include <new>

#include "align/alignment.h"
#include "align/verdict.h"
#include "stats/counting.h"
#include "stats/scores.h"
#include "wordlists/cleaning.h"

namespace varlune {

namespace {

// INTERIM: until the word-list builder lands, the list is built here.
WordList interimList(const std::string& title, const std::vector<std::string>& lines) {
  WordList list = newWordList();
  list.title = title;
  list.encoding = TextEncoding::utf8;
  for (std::string word : lines) {
    cleanWord(word);
    list.words.push_back(storeString(list, word));
    list.bytesHeld += static_cast<std::uint32_t>(word.size() + 1);
  }
  list.wordCount = static_cast<std::int16_t>(lines.size());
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

void countExperts(LanguagePairCounts& counts, const MatrixLanguage& first,
                  const MatrixLanguage& second, const std::vector<std::size_t>& concepts) {
  for (std::size_t meaning : concepts) {
    const std::vector<std::string>& firstSets = first.cognateSets[meaning];
    const std::vector<std::string>& secondSets = second.cognateSets[meaning];
    if (firstSets.empty() || secondSets.empty()) continue;
    ++counts.judgedMeanings;
    if (shareCognateSet(firstSets, secondSets)) ++counts.cognatePairs;
  }
}

}  // namespace

SharedWords sharedWordsOf(const MatrixLanguage& first, const MatrixLanguage& second) {
  SharedWords shared;
  for (std::size_t meaning = 0; meaning < first.words.size(); ++meaning) {
    if (first.words[meaning].empty() || second.words[meaning].empty()) continue;
    shared.first.push_back(first.words[meaning]);
    shared.second.push_back(second.words[meaning]);
    shared.concepts.push_back(meaning);
  }
  return shared;
}

bool shareCognateSet(const std::vector<std::string>& first,
                     const std::vector<std::string>& second) {
  for (const std::string& set : first) {
    for (const std::string& other : second) {
      if (set == other) return true;
    }
  }
  return false;
}

PairComparison compareLanguagePair(const MatrixLanguage& first,
                                   const MatrixLanguage& second,
                                   const MatrixSettings& settings, MatrixPairWork& work) {
  PairComparison comparison;
  const SharedWords shared = sharedWordsOf(first, second);
  comparison.counts.sharedMeanings = static_cast<int>(shared.concepts.size());
  countExperts(comparison.counts, first, second, shared.concepts);
  if (shared.concepts.empty()) return comparison;
  if (shared.concepts.size() > static_cast<std::size_t>(maxWordCount)) {
    comparison.error = "they share " + std::to_string(shared.concepts.size()) +
                       " meanings, more than a list can hold (" +
                       std::to_string(maxWordCount) + ")";
    return comparison;
  }
  const WordList firstList = interimList(first.listTitle, shared.first);
  const WordList secondList = interimList(second.listTitle, shared.second);
  Alphabet alphabet;
  if (!learnLetters(alphabet, firstList) || !learnLetters(alphabet, secondList)) {
    comparison.error = "their lists hold more different letters than a table can take";
    return comparison;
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
  comparison.relatedness.reserve(static_cast<std::size_t>(pairs));
  for (int k = 1; k <= pairs; ++k) {
    wordLetters(alphabet, firstList.encoding, wordAt(firstList, k), work.firstLetters);
    wordLetters(alphabet, secondList.encoding, wordAt(secondList, k), work.secondLetters);
    alignPair(*verdictTable, work.firstLetters, work.secondLetters, settings.minimumMatch,
              work.alignedFirst, work.alignedSecond);
    const int relatedness = relatednessOf(*verdictTable, work.alignedFirst, work.alignedSecond);
    comparison.relatedness.push_back(relatedness);
    countVerdict(comparison.counts, relatedness);
  }
  return comparison;
}

}  // namespace varlune
