// Runs a program as a child process and gives what it wrote and how it
// ended, as a shell user would see it.
#pragma once
#include <string>
#include <vector>

namespace varlune::testing {

struct ProcessOutcome {
  int exitCode = -1;  // the exit status, or 128 + the signal that ended it
  std::string standardOutput;
  std::string standardError;
};

// `arguments[0]` is the program's path. Standard input is empty.
ProcessOutcome runProcess(const std::vector<std::string>& arguments,
                          const std::string& workingDirectory = "");

}  // namespace varlune::testing
