// The command line of varlune-cldf: a subcommand, its operands and options.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "cldf/word_choice.h"

namespace varlune {

enum class CldfSubcommand { none, languages, lists };

struct CldfCommandLine {
  CldfSubcommand subcommand = CldfSubcommand::none;
  bool help = false;
  bool version = false;
  std::string dataset;
  std::string firstLanguage;
  std::string secondLanguage;
  FormColumn column = FormColumn::form;
  ConceptSelection concepts = ConceptSelection::shared;
  std::string outputFolder = ".";  // lists --out
  std::string outputFile;          // languages --output; empty for standard output
};

// The arguments after the program's name. Fails with the reason on an
// unknown subcommand or option, a missing or extra operand, or a bad value.
bool parseCldfCommandLine(const std::vector<std::string>& arguments, CldfCommandLine& line,
                          std::string* err);

// The --help text of the tool (none) or of a subcommand.
std::string_view cldfUsage(CldfSubcommand subcommand);

}  // namespace varlune
