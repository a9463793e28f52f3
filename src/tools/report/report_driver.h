// The report tool on a command line read by its table: reads the lists and
// the experts' file, computes, writes the chosen format (and the tables) as
// one set of outputs, and says on standard error what went wrong.
#pragma once
#include <string>

#include "tools/common/command_table.h"
#include "tools/common/say.h"
#include "tools/report/cognates.h"
#include "tools/report/command_line.h"
#include "tools/report/report_record.h"

namespace varlune {

// The chosen format of the report. `judgements` may be null.
std::string formatReport(const ReportData& report, ReportFormat format,
                         const ExpertJudgements* judgements);

// Returns the exit status: 0, the error number of a list that cannot be
// loaded, exitBadData or exitWrongCommandLine.
int runReportCommand(const CommandLine& line, ToolRun& run);

}  // namespace varlune
