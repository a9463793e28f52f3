// Comparing two languages of a dataset over the meanings they share, exactly
// as the interactive program compares the two lists that `lists` writes for
// them: the same lines, loaded the same way, both passes, a verdict per pair.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "align/alignment.h"
#include "align/verdict.h"
#include "cldf/dataset.h"
#include "cldf/word_choice.h"
#include "passes/pair_records.h"
#include "passes/passes.h"
#include "passes/prepared_run.h"
#include "text/stop.h"
#include "tools/cldf/matrix_record.h"

namespace varlune {

// A language's words as every list of it holds them, known once: each word
// kept as loading keeps its line (cut, cleaned) and split into its letters,
// each letter by its code in a book of letters that the languages of a
// matrix share. Known only where the title and every word line are valid
// UTF-8 and lines of a file, so that every list of the language is a UTF-8
// list that takes each word just so; else each pair builds its lists.
struct KnownWords {
  bool known = false;
  std::shared_ptr<const Alphabet> book;
  // Per concept c: its letters are codes[letterStarts[c]] up to
  // codes[letterStarts[c + 1]], each taking letterBytes[k] bytes of its word;
  // its word is text[textStarts[c]] up to text[textStarts[c + 1]].
  std::vector<std::uint32_t> letterStarts;
  std::vector<Letter> codes;
  std::vector<std::uint8_t> letterBytes;
  std::vector<std::uint32_t> textStarts;
  std::string text;
  std::string title;  // as a list keeps it
};

// One language as the matrix compares it: its words per concept, chosen
// once, and the file name and title line its lists carry.
struct MatrixLanguage {
  std::string id;
  std::string name;  // the ID where the dataset gives none
  std::string listFileName;
  std::string listTitle;
  LanguageWords words;
  KnownWords known;  // not known: each pair builds the lists of its lines
};

// REQUIRES: language < dataset.languages.size().
MatrixLanguage matrixLanguageOf(const Dataset& dataset, std::uint32_t language,
                                FormColumn column);
// The chosen languages, each with its words known in one book of letters.
// REQUIRES: every one < dataset.languages.size().
std::vector<MatrixLanguage> matrixLanguagesOf(const Dataset& dataset,
                                              const std::vector<std::uint32_t>& chosen,
                                              FormColumn column);

struct MatrixSettings {
  int passNumber = 2;                      // the pass whose table the verdicts are read over
  int minimumMatch = initialMinimumMatch;  // for the second pass and every verdict
  // Scores every cell of the tables, not only those an alignment of the
  // pass can read: the same matrix, slower; for the test that says so.
  bool scoreEveryCell = false;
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
  PassWork passes;
  PairRecords records;
  // Per letter of the book, its code in the pair's run (unknownLetter
  // where the pair has not met it), and the letters met.
  std::vector<Letter> runCodes;
  std::vector<std::uint32_t> met;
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
