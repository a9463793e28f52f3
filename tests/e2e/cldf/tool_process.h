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

// Runs the tool with the arguments in `workingDirectory`; its standard
// input is empty.
ToolRun runCldfTool(const std::vector<std::string>& arguments,
                    const std::string& workingDirectory);

// The lines of a text, without their LF.
std::vector<std::string> textLines(const std::string& text);

}  // namespace varlune::testing
