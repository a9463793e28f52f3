// `varlune-cldf browse`: the interactive program on two languages of a
// dataset, their word pairs built in memory as `lists` would write them
// (the meanings both have a word for), with the dataset's segments as the
// letters where it has them.
#pragma once
#include "tools/common/command_table.h"
#include "tools/common/say.h"

namespace varlune {

CommandSpec browseCommandSpec();
// The program's exit status once it ends (0 after the closing screen; a
// signal ends the process by that signal), or 1 when the dataset cannot be
// read or the two languages cannot be compared, 2 for a wrong line.
int runBrowseCommand(const CommandLine& line, ToolRun& run);

}  // namespace varlune
