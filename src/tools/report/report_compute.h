// The report computed by the program's own core: both passes of a prepared
// run computed as the program computes them after M N and O, and every pair
// aligned and judged over the table of each pass as the pair browser does it.
// No pair is aligned twice: pass 1's judgements are the alignments the
// second pass counted along (the same table, the same minimum match), pass
// 2's come from one pass over the second table; both on every core.
#pragma once
#include <functional>

#include "align/verdict.h"
#include "passes/pair_records.h"
#include "passes/prepared_run.h"
#include "tools/report/report_record.h"

namespace varlune {

// How the report is computed.
struct ReportComputing {
  int threads = 0;  // 0: as many as the machine and the run's pairs give
  // Whether the pairs are gathered (every format but the TSV reads them
  // so); else the report's pairs are the records.
  bool gatherPairs = true;
  // Told each stage as it begins ("computing the first pass", ...).
  std::function<void(const char*)> stage = [](const char*) {};
};

// REQUIRES: the run prepared (prepareRun).
// Both passes, every pair judged in both, and the report of the run, its
// pairs recorded and, as asked, gathered too. The report reads the run,
// which must outlive it.
void computeReport(PreparedRun* run, int minimumMatch, const ReportComputing& computing,
                   ReportData& report);

// The lists, the letters and both tables of the run.
void describeRun(const PreparedRun& run, int minimumMatch, ReportData& report);

// Pair `pairNumber` from the records of both passes.
// REQUIRES: 1 <= pairNumber <= wordPairCount(run); records[p] of pass p + 1.
void recordedPairResult(const PreparedRun& run, const PairRecords* records, int pairNumber,
                        PairResult& result);

// The same the plain way: the pair aligned and judged in both passes, in
// `work`, as the browser does it. What the records are checked against.
// REQUIRES: 1 <= pairNumber <= wordPairCount(run), the passes computed.
void computePairResult(const PreparedRun& run, int pairNumber, int minimumMatch,
                       AlignmentWork& work, PairResult& result);

}  // namespace varlune
