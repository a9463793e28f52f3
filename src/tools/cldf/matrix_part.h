// A share of a matrix computed apart (`matrix --part I/N`), so that a matrix
// too large for one machine is computed by many, and the parts joined
// (`matrix --merge PART...`) into the bytes one whole run writes. A part is
// a text file: what the run was (the settings, the languages, a hash of
// their words and judgements, so that parts of different runs are not
// joined), the rows it holds, and the counts of each of their pairs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/cldf/matrix_pair.h"
#include "tools/cldf/matrix_record.h"
#include "tools/cldf/matrix_threads.h"

namespace varlune {

// What a part was made of; the same in every part of one run, but for the
// share and its rows.
struct MatrixRun {
  MatrixSettings settings;   // the pass, the minimum match, the model
  std::string form;          // the column the words came from
  bool cognates = false;     // whether the dataset has a cognate table
  std::uint64_t wordsHash = 0;
  std::vector<std::string> languages;  // IDs
  std::vector<std::string> names;
};

struct MatrixPartHead {
  MatrixRun run;
  int share = 1;
  int shares = 1;
  RowBlock rows;
};

// The hash of the chosen words and of their forms' cognate sets.
std::uint64_t wordsHashOf(const Dataset& dataset, const std::vector<MatrixLanguage>& languages);

std::string partHead(const MatrixPartHead& head);
// The pairs of row `row` of the table, one line each (under a calibrated
// model each with the languages' p and the model's distance last, "-" for
// none).
void appendPartRow(std::string& text, const LanguagePairTable& table, std::size_t row);
std::string partTail();

// Reads the parts and joins them: every part of one run, each share once;
// the run and its table, every pair counted. Fails with the reason (the
// file and its line, or what is missing or repeated).
bool mergeMatrixParts(const std::vector<std::string>& files, MatrixRun& run,
                      LanguagePairTable& table, std::string* err);

}  // namespace varlune
