// Comparing two languages of a dataset over the meanings they share: with the
// program's own verdict exactly as the interactive program compares the two
// lists that `lists` writes for them (both passes, a verdict per pair), or
// by another model of models/.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cldf/dataset.h"
#include "cldf/word_choice.h"
#include "models/model.h"
#include "passes/pair_records.h"
#include "passes/passes.h"
#include "passes/prepared_run.h"
#include "text/stop.h"
#include "tools/cldf/matrix_record.h"

namespace varlune {

// A language's words as every list of it holds them, known once: each word
// kept as loading keeps its line (cut, cleaned), or with the segments as a
// list of segments keeps it, and split into its letters, each letter by its
// code in a book of letters that the languages of a matrix share. Known
// only where the title and every word line are valid UTF-8 and lines of a
// file (every segment UTF-8), so that every list of the language is a
// UTF-8 list that takes each word just so; else each pair builds its lists.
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
  bool keepsLetterBytes = false;  // a list of segments keeps every letter's bytes
};

// One language as the matrix compares it: its words per concept, chosen
// once from one column, and the file name and title line its lists carry.
struct MatrixLanguage {
  std::string id;
  std::string name;  // the ID where the dataset gives none
  std::string listFileName;
  std::string listTitle;
  FormColumn column = FormColumn::form;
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
  // The verdict model (models/model_settings.h) and its chance model's
  // settings.
  ModelKind model = ModelKind::program;
  int permutations = defaultPermutations;
  std::uint64_t seed = defaultSeed;
  double alpha = defaultAlpha;
  // Scores every cell of the tables, not only those an alignment of the
  // pass can read: the same matrix, slower; for the test that says so.
  bool scoreEveryCell = false;
};

// The model's settings of the matrix's; the pairings of each language pair
// on one thread, since the matrix runs its language pairs on threads.
ModelSettings modelSettingsOf(const MatrixSettings& settings);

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
  ModelWork model;
  LanguagePairVerdicts verdicts;
};

// The comparison of one language pair.
struct PairComparison {
  LanguagePairCounts counts;
  // Per shared meaning, in order: the relatedness (-100 to 100) as the
  // program judges the pair, under a model that reads it (program and
  // calibrated); empty under the others.
  std::vector<int> relatedness;
  // Under a calibrated model, Kessler's p of the languages; none otherwise
  // or without two shared meanings.
  std::optional<double> languagePValue;
  // Under a calibrated model, its distance of the languages
  // (models/language_distance.h); none otherwise or without a shared meaning.
  std::optional<double> modelDistance;
  std::string error;  // not empty: the pair could not be compared
};

// The two languages' word pairs (comparison/language_pair.h: with segments
// one segment one letter, else the lines `lists` writes, read as the
// program reads them) judged by the model: with program exactly as the program
// judges the lists `lists` writes. Related above 10, not related below -10,
// unsure between under program; under the other models related by the model's
// rule, else not related, and the languages' p under a calibrated one.
// REQUIRES: both languages of `dataset`, chosen with the same column.
PairComparison compareLanguagePair(const Dataset& dataset, const MatrixLanguage& first,
                                   const MatrixLanguage& second,
                                   const MatrixSettings& settings, MatrixPairWork& work);

}  // namespace varlune
