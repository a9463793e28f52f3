// The verdict model set beside the program's own in a report (--model): its
// verdict on every pair of the run, and under a calibrated model each pair's
// p and the two lists' p by Kessler's permutation test.
#pragma once
#include <string>

#include "models/model_settings.h"
#include "passes/prepared_run.h"
#include "tools/report/cognates.h"
#include "tools/report/report_record.h"

namespace varlune {

// Judges the run's pairs by the model on `threads` threads into
// report->model (nothing for program, the program's own verdict). Computes the
// passes the model reads into the run's tables: compute the report's own
// passes after it.
// REQUIRES: the run prepared.
void judgeReportModel(PreparedRun& run, const ModelSettings& settings, int threads,
                      ReportData& report);

// "sounds: 52 of 120 word pairs judged related; the lists' p by Kessler's
// test over 200 shuffled pairings 0.0050" (no p for a model without one).
std::string modelSummaryLine(const ReportModel& model, int wordPairs);
// "sounds against the experts of FILE: precision ..., ROC AUC ...".
std::string modelAgreementLine(const ReportData& report, const ExpertJudgements& judgements);

}  // namespace varlune
