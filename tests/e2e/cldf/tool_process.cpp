/*
 * Puts the path of the built tool, a compile-time macro, before the caller's arguments and hands
 * the whole command to runProcess.
 */
#include "tool_process.h"

namespace varlune::testing {

ProcessOutcome runCldfTool(const std::vector<std::string>& arguments,
                           const std::string& workingDirectory, ErrorStream errorStream) {
  std::vector<std::string> command = {VARLUNE_CLDF_BINARY};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return runProcess(command, workingDirectory, errorStream);
}

}  // namespace varlune::testing
