// The command line of `varlune-cldf matrix`: its option table, and the
// matrix's own record made of a line read by it: the dataset, the
// languages, how the words are chosen and compared, and the format and file
// of the matrix.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "cldf/word_choice.h"
#include "tools/cldf/matrix_formats.h"
#include "tools/cldf/matrix_pair.h"
#include "tools/common/command_table.h"
#include "tools/common/labels.h"

namespace varlune {

struct MatrixCommandLine {
  std::string dataset;
  std::vector<std::string> languages;  // as named on --languages; empty: all
  FormColumn column = FormColumn::form;  // as --form gives it
  MatrixSettings settings;
  bool formatGiven = false;
  MatrixFormat format = MatrixFormat::phylip;
  bool expert = false;
  LabelKind labels = LabelKind::id;
  int threads = 0;          // 0: one per core
  std::string outputFile;   // empty or "-": standard output
  // --part I/N: only share `share` of `shares`, into a part file; 0: all.
  int share = 0;
  int shares = 0;
  // --merge: the part files to join in place of a dataset.
  std::vector<std::string> parts;
};

CommandSpec matrixCommandSpec();

// The record of a line read by matrixCommandSpec(). Fails with the reason
// on an empty name in --languages, a --part that is no I/N, and options that
// do not go together (--part and --merge; with --merge, what the parts hold
// already; with --part, what only the merge writes); without --merge, on
// more than one dataset.
bool matrixLineOf(const CommandLine& line, MatrixCommandLine& matrix, std::string* err);

// --format when given; otherwise from the output file's extension (.nex,
// .nexus, .nxs: NEXUS; .tsv: one row per pair); otherwise PHYLIP.
MatrixFormat chosenFormat(const MatrixCommandLine& line);

// The experts' matrix file: ".expert" before the extension of the file
// ("ainu.nex" -> "ainu.expert.nex", "ainu" -> "ainu.expert").
std::string expertFileName(const std::string& file);

// True when the matrix goes to standard output.
bool toStandardOutput(const MatrixCommandLine& line);

// The table of the full names beside a strict PHYLIP file: "FILE.names.tsv".
std::string namesFileName(const std::string& file);

}  // namespace varlune
