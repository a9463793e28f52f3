// `varlune-cldf matrix`: every two languages of a dataset compared, the
// distance matrix written, and with --expert the experts' matrix beside it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cldf/dataset.h"
#include "console/whole_files.h"
#include "tools/cldf/matrix_command_line.h"
#include "tools/common/say.h"

namespace varlune {

// The languages the command line names, in the order named (all of the
// dataset's, in its order, without --languages). Fails with the reason on a
// name that fits no language or several (the dataset's IDs listed), a
// language named twice, or fewer than two languages.
bool chooseMatrixLanguages(const Dataset& dataset, const MatrixCommandLine& line,
                           std::vector<std::uint32_t>& languages, std::string* err);

// What the matrix command writes once every pair is compared.
struct MatrixOutputs {
  std::string standardOutput;      // the matrix when there is no --output
  std::vector<OutputFile> files;   // the matrix, then the experts' matrix
  std::vector<std::string> notes;  // for standard error: missing pairs, correlation
};

// Fails with the reason when the format cannot hold the matrix (PHYLIP and
// a missing distance, or a label with a blank).
bool matrixOutputsOf(const LanguagePairTable& table, const MatrixCommandLine& line,
                     MatrixOutputs& outputs, std::string* err);

// The whole command on a line read by matrixCommandSpec(): its exit status
// (0 done, 1 bad data, 2 a wrong command line), its messages on standard
// error, the progress line there too when it is a terminal.
int runMatrixCommand(const CommandLine& line, ToolRun& run);

}  // namespace varlune
