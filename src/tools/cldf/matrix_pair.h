// Comparing two languages of a dataset over the meanings they share, exactly
// as the interactive program compares the two lists that `lists` writes for
// them: the same lines, loaded the same way, both passes, a verdict per pair.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "align/alignment.h"
#include "align/verdict.h"
#include "cldf/dataset.h"
#include "cldf/word_choice.h"
#include "passes/passes.h"
#include "passes/prepared_run.h"
#include "text/stop.h"
#include "tools/cldf/matrix_record.h"

namespace varlune {

// One language as the matrix compares it: its words per concept, chosen
// once, and the file name and title line its lists carry.
struct MatrixLanguage {
  std::string id;
  std::string name;  // the ID where the dataset gives none
  std::string listFileName;
  std::string listTitle;
  LanguageWords words;
};

// REQUIRES: language < dataset.languages.size().
MatrixLanguage matrixLanguageOf(const Dataset& dataset, std::uint32_t language,
                                FormColumn column);

struct MatrixSettings {
  int passNumber = 2;                      // the pass whose table the verdicts are read over
  int minimumMatch = initialMinimumMatch;  // for the second pass and every verdict
};

// A word list as its file's lines: the file's name, the title and one line
// per word.
struct ListLines {
  std::string fileName;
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
// Each pair's run (its lists, letters and both tables) is made afresh here.
struct MatrixPairWork {
  PreparedRun run;
  AlignmentWork alignment = newAlignmentWork();
  PairJudgement judgement;
};

// The relatedness (-100 to 100) of every word pair of the two lists, as the
// program judges them: the lists built as loading their files would build
// them, the first pass, the second under the minimum match when that is the
// chosen pass, and every pair judged over the chosen pass's table. False,
// with the stop, when the lists cannot be compared (more words than a list
// holds, more letters than a table takes).
bool relatednessOfLists(const ListLines& first, const ListLines& second,
                        const MatrixSettings& settings, MatrixPairWork& work,
                        std::vector<int>& relatedness, Stop* stop);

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
