// varlune-cldf: its option table (every command's) and the command run.
// A new command is a CommandSpec of its own (beside its run function) in
// cldfToolSpec's list, and a branch of runCldfCommand.
#pragma once
#include "tools/common/command_table.h"
#include "tools/common/say.h"

namespace varlune {

ToolSpec cldfToolSpec();

// REQUIRES: `line` read by cldfToolSpec(). Gives the exit status.
int runCldfCommand(const CommandLine& line, ToolRun& run);

}  // namespace varlune
