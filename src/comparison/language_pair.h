// The word pairs of two languages of a dataset: the concepts both have a
// word for, in dataset order, each with the experts' judgement, and the run
// of the two languages' words prepared for the passes and the models. With
// the dataset's segments the letters are the segments, one segment one
// letter; with its forms or values they are the letters of the line that
// `lists` writes for the word, read as the program reads a list file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cldf/dataset.h"
#include "cldf/word_choice.h"
#include "passes/prepared_run.h"
#include "text/stop.h"

namespace varlune {

// Segments where the dataset has them, else its forms.
FormColumn defaultFormColumn(const Dataset& dataset);

// A word as its word-list file writes it: one line, every control byte (below
// 32, and 127) a space, so that the loader reads all of it.
std::string listWordLine(std::string_view word);

// One language as comparisons read it: its word for each concept, chosen
// once (cldf/word_choice.h) from one column.
struct ComparedLanguage {
  std::uint32_t language = 0;  // index into Dataset::languages
  FormColumn column = FormColumn::segments;
  LanguageWords words;
};

// REQUIRES: language < dataset.languages.size().
ComparedLanguage comparedLanguageOf(const Dataset& dataset, std::uint32_t language,
                                    FormColumn column);

// What the experts say of word pair k: the two forms in one cognate set, or
// not, or unknown; and whether either form is marked as borrowed.
struct ExpertPair {
  CognateVerdict verdict = CognateVerdict::unknown;
  bool borrowed = false;
};

// Word pair k (from 1) of two languages is their words for concepts[k - 1].
struct LanguagePairWords {
  std::vector<std::uint32_t> concepts;
  std::vector<ExpertPair> experts;  // per word pair
};

// REQUIRES: both languages of the dataset, chosen from the same column.
LanguagePairWords languagePairWords(const Dataset& dataset, const ComparedLanguage& first,
                                    const ComparedLanguage& second);

// Whether any form of the dataset is marked borrowed: a Loan column that marks
// nothing leaves nothing to leave out.
bool marksBorrowings(const Dataset& dataset);

// The word pairs without those that hold a borrowing.
LanguagePairWords withoutBorrowings(const LanguagePairWords& words);

// Prepares the run of the word pairs: list 1 the first language's words,
// list 2 the second's, titled by the languages' names (their IDs where they
// have none) and named by their IDs in a stop. False with the stop when the
// words cannot be one run (more letters than a table takes, more words than
// a list holds).
bool prepareLanguagePairRun(const Dataset& dataset, const ComparedLanguage& first,
                            const ComparedLanguage& second, const LanguagePairWords& words,
                            PreparedRun& run, Stop& stop);

}  // namespace varlune
