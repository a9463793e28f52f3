// The report as tab-separated text: one row per pair and pass, and the
// correspondence tables of both passes.
#pragma once
#include <string>

#include "tools/report/cognates.h"
#include "tools/report/report_record.h"

namespace varlune {

// A header row, then per pair one row for pass 1 and one for pass 2. With
// expert judgements, lines beginning with "#" give the agreement per pass
// before the header. `judgements` may be null.
void appendReportTsv(std::string& out, const ReportData& report,
                     const ExpertJudgements* judgements);

// pass, first letter, second letter, count, match score: every letter pair
// that met at least once, pass 1 then pass 2. The gap is written "-".
void appendTableTsv(std::string& out, const ReportData& report);

// A letter of the tables as a cell: "-" for the gap, otherwise as a letter.
void appendTableLetter(std::string& out, const ReportData& report, int letter);

// The agreement lines, "# pass 1 against the experts of FILE: ...".
void appendAgreementComments(std::string& out, const ReportData& report,
                             const ExpertJudgements& judgements);
// One pass's agreement: "pass 1 against the experts of FILE: precision ...".
std::string agreementLine(const ReportData& report, int passIndex,
                          const ExpertJudgements& judgements);

}  // namespace varlune
