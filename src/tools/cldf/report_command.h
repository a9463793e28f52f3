// `varlune-cldf report`: one self-contained page for the whole dataset (its
// tree, distances, language pairs, cognate sets and the experts' beside
// them), from the same computations as `cognates` and `tree`.
#pragma once
#include "tools/common/command_table.h"
#include "tools/common/say.h"

namespace varlune {

CommandSpec reportCommandSpec();
int runReportCommand(const CommandLine& line, ToolRun& run);

}  // namespace varlune
