// `varlune-cldf evaluate`: models measured against a dataset's expert
// cognate sets over every two of its languages (comparison/evaluation.h),
// written as Markdown tables or TSV.
#pragma once
#include "tools/common/command_table.h"
#include "tools/common/say.h"

namespace varlune {

CommandSpec evaluateCommandSpec();
// Its exit status: 0 done; 1 a dataset that cannot be read, has no
// CognateTable or whose words cannot be compared, or an output that cannot
// be written; 2 a line the table let through that the command refuses.
int runEvaluateCommand(const CommandLine& line, ToolRun& run);

}  // namespace varlune
