// The report as tab-separated tables that any CSV or TSV reader opens with
// its default settings: one row per pair and pass, and the correspondence
// tables of both passes. No comment lines: what the run was (the files, the
// minimum match, the agreement with the experts) goes to standard error and
// to the --summary file.
#pragma once
#include <string>

#include "tools/report/cognates.h"
#include "tools/report/report_record.h"

namespace varlune {

// A header row, then per pair one row for pass 1 and one for pass 2.
void appendReportTsv(std::string& out, const ReportData& report);

// pass, first letter, second letter, count, match score: every letter pair
// that met at least once, pass 1 then pass 2. The gap is written "-", a
// letter "-" as "\-".
void appendTableTsv(std::string& out, const ReportData& report);

// One pass's agreement: "pass 1 against the experts of FILE: precision ...".
std::string agreementLine(const ReportData& report, int passIndex,
                          const ExpertJudgements& judgements);

}  // namespace varlune
