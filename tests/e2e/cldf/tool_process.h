// varlune-cldf run as a process, as a user's shell runs it: its arguments,
// a working directory, and what it said on each stream.
#pragma once
#include <string>
#include <vector>

#include "support/process_run.h"

namespace varlune::testing {

// Runs the tool with the arguments in `workingDirectory`; its standard
// input is empty.
ProcessOutcome runCldfTool(const std::vector<std::string>& arguments,
                           const std::string& workingDirectory,
                           ErrorStream errorStream = ErrorStream::pipe);

}  // namespace varlune::testing
