// A tool's command line read by its option table (tools/common/command_table.h)
// with CLI11: options anywhere among the operands, as "--name value",
// "--name=value", "-n value" or "-nvalue"; "--" ends the options; the last of
// an option given twice counts. Every value is checked against the table
// (choices, whole numbers and their range, no empty value), and the operands
// are counted, so that a command gets only a line it can run.
#pragma once
#include <string>
#include <vector>

#include "tools/common/command_table.h"

namespace varlune {

enum class CommandLineOutcome {
  run,      // `line` is the command to run
  help,     // --help: of `line.command`, or of the tool when that is null
  version,  // --version
  wrong,    // `fault` says why, in one line without the tool's name
};

struct ParsedCommandLine {
  CommandLineOutcome outcome = CommandLineOutcome::wrong;
  CommandLine line;
  std::string fault;
};

// `arguments` are those after the program's name; `line.command` is the
// command named (null for the tool itself), also when the line is wrong. A
// tool with commands takes the command first ("no command" and "unknown
// command" name them all); --help anywhere before "--" asks for help, even
// on a line that is otherwise wrong.
ParsedCommandLine parseCommandLine(const ToolSpec& tool, const std::vector<std::string>& arguments);

}  // namespace varlune
