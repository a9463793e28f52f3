// The report computed by the program's own core: the lists loaded as the
// program loads them, both passes, and every pair aligned and judged over
// the table of each pass exactly as the pair browser does.
#pragma once
#include <string>

#include "flow/run.h"
#include "tools/report/report_record.h"

namespace varlune {

// Why a run could not start: the program's error number and the place,
// as in "Runtime error N at PLACE.".
struct ReportStop {
  int number = 0;
  std::string place;
};

// Loads both lists and computes both passes under minimumMatch. Returns
// false with the stop when a list cannot be loaded.
bool prepareReportRun(const std::string& firstFile, const std::string& secondFile,
                      int minimumMatch, Run& run, ReportStop& stop);

// The lists, the letters and both tables of the run.
void describeRun(const Run& run, ReportData& report);

// REQUIRES: 1 <= pairNumber <= run.wordPairCount, prepareReportRun done.
// Pair `pairNumber` aligned and judged in both passes.
void computePairResult(Run& run, int pairNumber, PairResult& result);

}  // namespace varlune
