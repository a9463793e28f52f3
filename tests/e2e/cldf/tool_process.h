// varlune-cldf run as a process, as a user's shell runs it: its arguments,
// a working directory, and what it said on each stream.
#pragma once
#include <string>
#include <vector>

namespace varlune::testing {

struct ToolRun {
  int exitCode = -1;  // -1 when it did not end by itself
  std::string standardOutput;
  std::string standardError;
};

// Where the tool's standard error goes: a file, or a pseudo-terminal, for
// what the tool shows only on a terminal.
enum class ErrorStream { file, terminal };

// Runs the tool with the arguments in `workingDirectory`; its standard
// input is empty.
ToolRun runCldfTool(const std::vector<std::string>& arguments,
                    const std::string& workingDirectory,
                    ErrorStream errorStream = ErrorStream::file);

// The lines of a text, without their LF.
std::vector<std::string> textLines(const std::string& text);

}  // namespace varlune::testing
