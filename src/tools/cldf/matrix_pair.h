// Comparing two languages of a dataset over the meanings they share, exactly
// as the interactive program compares the two lists that `lists` writes.
#pragma once
#include <string>
#include <vector>

#include "tools/cldf/matrix_record.h"
#include "wordlists/alphabet.h"

namespace varlune {

// One language as the matrix needs it: per concept of the dataset, in the
// dataset's order, the word `lists` would write (empty: no form) and the
// expert cognate sets of that form (empty: no judgement).
struct MatrixLanguage {
  std::string id;
  std::string listTitle;  // the title line of the list `lists` writes
  std::vector<std::string> words;
  std::vector<std::vector<std::string>> cognateSets;
};

struct MatrixSettings {
  int passNumber = 2;     // the pass whose table the verdicts are read over
  int minimumMatch = 50;  // for the second pass and every verdict
};

// The comparison of one language pair.
struct PairComparison {
  LanguagePairCounts counts;
  std::vector<int> relatedness;  // per shared meaning, in order
  std::string error;             // not empty: the pair could not be compared
};

// The shared meanings' word lines of the two languages, in concept order.
struct SharedWords {
  std::vector<std::string> first;
  std::vector<std::string> second;
  std::vector<std::size_t> concepts;  // the concept index of each line
};
SharedWords sharedWordsOf(const MatrixLanguage& first, const MatrixLanguage& second);

// Two forms are cognate when they share an expert cognate set.
bool shareCognateSet(const std::vector<std::string>& first,
                     const std::vector<std::string>& second);

// The work space of one thread: whatever the comparisons reuse from pair to
// pair. A thread compares with its own; none is shared.
struct MatrixPairWork {
  std::vector<Letter> firstLetters;
  std::vector<Letter> secondLetters;
  std::vector<Letter> alignedFirst;
  std::vector<Letter> alignedSecond;
};

// REQUIRES: both languages hold one entry per concept of the same dataset.
PairComparison compareLanguagePair(const MatrixLanguage& first,
                                   const MatrixLanguage& second,
                                   const MatrixSettings& settings, MatrixPairWork& work);

}  // namespace varlune
