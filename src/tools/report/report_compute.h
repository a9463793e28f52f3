// The report computed by the program's own core: both passes of a prepared
// run computed as the program computes them after M N and O, and every pair
// aligned and judged over the table of each pass as the pair browser does it.
#pragma once
#include "align/verdict.h"
#include "passes/prepared_run.h"
#include "tools/common/progress.h"
#include "tools/report/report_record.h"

namespace varlune {

// REQUIRES: the run prepared (prepareRun).
// The first pass, then the second under minimumMatch, as the program
// computes them after M N and O.
void computeBothPasses(PreparedRun* run, int minimumMatch, ProgressMeter* meter);

// The lists, the letters and both tables of the run.
void describeRun(const PreparedRun& run, int minimumMatch, ReportData* report);

// REQUIRES: 1 <= pairNumber <= run.wordPairCount, the passes computed.
// Pair `pairNumber` aligned and judged in both passes, in `work`.
void computePairResult(const PreparedRun& run, int pairNumber, int minimumMatch,
                       AlignmentWork* work, PairResult* result);

// Every pair of the run into report->pairs, with progress on the meter.
void computeAllPairs(const PreparedRun& run, int minimumMatch, ReportData* report,
                     ProgressMeter* meter);

}  // namespace varlune
