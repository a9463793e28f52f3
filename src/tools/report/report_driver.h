// The report tool from its arguments to its exit status: reads the lists
// and the experts' file, computes, writes the chosen format, and says on
// standard error what went wrong.
#pragma once
#include <string>
#include <vector>

#include "tools/report/cognates.h"
#include "tools/report/command_line.h"
#include "tools/report/report_record.h"

namespace varlune {

constexpr int exitBadData = 1;
constexpr int exitWrongCommandLine = 2;

// The chosen format of the report. `judgements` may be null.
std::string formatReport(const ReportData& report, ReportFormat format,
                         const ExpertJudgements* judgements);

// Returns the exit status: 0, the error number of a list that cannot be
// loaded, exitBadData or exitWrongCommandLine.
int runReportTool(const std::vector<std::string>& arguments, bool stderrIsTerminal);

}  // namespace varlune
