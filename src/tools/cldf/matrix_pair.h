// Comparing two languages of a dataset over the meanings they share, exactly
// as the interactive program compares the two lists that `lists` writes for
// them: the same lines, loaded the same way, both passes, a verdict per pair.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cldf/dataset.h"
#include "cldf/word_choice.h"
#include "tools/cldf/matrix_record.h"
#include "text/letter.h"

namespace varlune {

// One language as the matrix compares it: its words per concept, chosen
// once, and the title line its lists carry.
struct MatrixLanguage {
  std::string id;
  std::string listTitle;
  LanguageWords words;
};

// REQUIRES: language < dataset.languages.size().
MatrixLanguage matrixLanguageOf(const Dataset& dataset, std::uint32_t language,
                                FormColumn column);

struct MatrixSettings {
  int passNumber = 2;     // the pass whose table the verdicts are read over
  int minimumMatch = 50;  // for the second pass and every verdict
};

// A word list as its file's lines: the title and one line per word.
struct ListLines {
  std::string title;
  std::vector<std::string> words;
};

// The two lists `lists --concepts shared` writes for the two languages.
struct SharedLists {
  ListLines first;
  ListLines second;
  std::vector<std::uint32_t> concepts;  // the concept of each word line
};
SharedLists sharedListsOf(const MatrixLanguage& first, const MatrixLanguage& second);

// The work space of one thread, reused from pair to pair; none is shared.
struct MatrixPairWork {
  std::vector<Letter> firstLetters;
  std::vector<Letter> secondLetters;
  std::vector<Letter> alignedFirst;
  std::vector<Letter> alignedSecond;
};

// The relatedness (-100 to 100) of every word pair of the two lists, as the
// browser of the chosen pass judges it. False (the reason in *err) when the
// lists cannot be compared: more meanings than a list holds, or more letters
// than a table takes. REQUIRES: both lists hold the same number of words.
bool relatednessOfLists(const ListLines& first, const ListLines& second,
                        const MatrixSettings& settings, MatrixPairWork& work,
                        std::vector<int>& relatedness, std::string* err);

// The comparison of one language pair.
struct PairComparison {
  LanguagePairCounts counts;
  std::vector<int> relatedness;  // per shared meaning, in order
  std::string error;             // not empty: the pair could not be compared
};

// REQUIRES: both languages of `dataset`, chosen with the same column.
PairComparison compareLanguagePair(const Dataset& dataset, const MatrixLanguage& first,
                                   const MatrixLanguage& second,
                                   const MatrixSettings& settings, MatrixPairWork& work);

}  // namespace varlune
