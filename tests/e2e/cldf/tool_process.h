// A command-line tool run as a process: its arguments, what it writes on
// standard output and standard error, and its exit status. Standard error
// can be a pseudo-terminal, for what a tool shows only on a terminal.
#pragma once
#include <string>
#include <vector>

namespace varlune::testing {

struct ToolRun {
  int exitStatus = -1;  // 128 + the signal when a signal ended it
  std::string standardOutput;
  std::string standardError;
};

enum class ErrorStream { pipe, terminal };

// Runs `program` with the arguments, standard input empty, in the current
// folder. REQUIRES: the program ends by itself.
ToolRun runTool(const std::string& program, const std::vector<std::string>& arguments,
                ErrorStream errorStream = ErrorStream::pipe);

}  // namespace varlune::testing
