// What a report run was, for --summary FILE: a JSON object with the two
// lists (file, title, label), the minimum match, the number of word pairs
// and, per pass, the verdicts counted and, with the experts' file, the
// agreement with it; with --model the model's (name, pairs judged related,
// under a calibrated model its pairings and the lists' p by Kessler's test,
// and its agreement). A figure with nothing to divide by is null.
#pragma once
#include <string>

#include "tools/report/cognates.h"
#include "tools/report/report_record.h"

namespace varlune {

// `judgements` may be null.
std::string summaryJson(const ReportData& report, const ExpertJudgements* judgements);

}  // namespace varlune
