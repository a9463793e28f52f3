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

// Where the child's standard error goes: a pipe, or a pseudo-terminal, for
// what a tool shows only on a terminal (the terminal's bytes as it wrote them,
// line ends as the terminal turns them).
enum class ErrorStream { pipe, terminal };

// `arguments[0]` is the program's path. Standard input is empty.
ProcessOutcome runProcess(const std::vector<std::string>& arguments,
                          const std::string& workingDirectory = "",
                          ErrorStream errorStream = ErrorStream::pipe);

// The same in two steps, for a test that acts on the process while it runs
// (a signal sent with ::kill(process.id, ...)): started, then waited for
// with what it wrote. A started process must be finished.
struct StartedProcess {
  int id = -1;
  int standardOutput = -1;  // the ends the test reads
  int standardError = -1;
};
StartedProcess startProcess(const std::vector<std::string>& arguments,
                            const std::string& workingDirectory = "",
                            ErrorStream errorStream = ErrorStream::pipe);
ProcessOutcome finishProcess(StartedProcess& process);

}  // namespace varlune::testing
