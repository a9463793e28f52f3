// The command line of `varlune-cldf matrix`: the dataset, the languages, how
// the words are chosen and compared, and the format and file of the matrix.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "cldf/word_choice.h"
#include "tools/cldf/matrix_formats.h"
#include "tools/cldf/matrix_pair.h"

namespace varlune {

struct MatrixCommandLine {
  bool help = false;
  std::string dataset;
  std::vector<std::string> languages;  // as named on --languages; empty: all
  FormColumn column = FormColumn::form;
  MatrixSettings settings;
  bool formatGiven = false;
  MatrixFormat format = MatrixFormat::phylip;
  bool expert = false;
  int threads = 0;          // 0: one per core
  std::string outputFile;   // empty: standard output
};

constexpr int largestThreadCount = 1024;

// The arguments after "matrix". Fails with the reason on an unknown option,
// a missing or extra operand, or a bad value.
bool parseMatrixCommandLine(const std::vector<std::string>& arguments,
                            MatrixCommandLine& line, std::string* err);

// --format when given; otherwise from the output file's extension (.nex,
// .nexus, .nxs: NEXUS; .tsv: TSV); otherwise PHYLIP.
MatrixFormat chosenFormat(const MatrixCommandLine& line);

// The experts' matrix file: ".expert" before the extension of the file
// ("ainu.nex" -> "ainu.expert.nex", "ainu" -> "ainu.expert").
std::string expertFileName(const std::string& file);

std::string_view matrixUsage();

}  // namespace varlune
