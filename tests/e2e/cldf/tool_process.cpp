#include "tool_process.h"

#include <sstream>

namespace varlune::testing {

ProcessOutcome runCldfTool(const std::vector<std::string>& arguments,
                           const std::string& workingDirectory, ErrorStream errorStream) {
  std::vector<std::string> command = {VARLUNE_CLDF_BINARY};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return runProcess(command, workingDirectory, errorStream);
}

std::vector<std::string> textLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace varlune::testing
