// The two passes over a prepared run. The first counts every letter of each
// first word against every letter of its second word and scores the counts;
// the second aligns every pair over the first-pass scores and counts along
// the alignments. Each pass leaves its table scored and read-only.
#pragma once
#include <vector>

#include "align/chain_stripes.h"
#include "align/verdict.h"
#include "passes/pair_records.h"
#include "passes/prepared_run.h"
#include "stats/count_grid.h"
#include "text/cancel.h"

namespace varlune {

constexpr int initialMinimumMatch = 50;

// Counts every pair into the first-pass table, then totals and scores it.
// Clears the second-pass table, which depended on the first. Returns false
// when `cancel` is raised before the last pair: the table is then left part
// counted and unscored.
bool computeFirstPass(PreparedRun& run, CancelFlag cancel = {});
// Aligns every pair over the first-pass table under `minimumMatch` and counts
// the alignments into the cleared second-pass table, then scores it. Gives
// up as the first pass does when `cancel` is raised.
// REQUIRES: the first pass computed.
bool computeSecondPass(PreparedRun& run, int minimumMatch, CancelFlag cancel = {});

// Both passes share their pairs out among threads, each with its own
// alignment work space and count table, summed at the end: as many as the
// machine has cores, one where it has one or the run has few pairs
// (passes/pass_threads.h). The tables come out the same on any number.
int firstPassThreadCount(const PreparedRun& run);
int secondPassThreadCount(const PreparedRun& run);
// The passes on `threadCount` threads (at least 1), for tests, benchmarks
// and callers that run threads of their own; fewer when memory for the
// count tables runs short. Every thread gives up on a raised `cancel`.
bool computeFirstPassOn(PreparedRun& run, int threadCount, CancelFlag cancel = {});
bool computeSecondPassOn(PreparedRun& run, int minimumMatch, int threadCount,
                         CancelFlag cancel = {});

// The work spaces of a pass, one per thread: what a caller that runs the
// passes many times (over many small lists, say) keeps from run to run, so
// that no pass obtains them again.
struct PassThreadWork {
  StripedChains chains;
  CountGrid counts;
};
struct PassWork {
  std::vector<PassThreadWork> threads;
};

// How a pass is run.
struct PassOptions {
  int threads = 0;  // 0: as many as the machine and the run's pairs give
  CancelFlag cancel;
  // Where given, every pair's alignment and verdict over the table the pass
  // aligned over: the second pass gives those of pass 1 (computeSecondPassWith).
  PairRecords* records = nullptr;
  PassWork* work = nullptr;  // the work spaces to use, when given
  // Scores only the cells an alignment over the table can read (the letters
  // of a first word against those of its own second word), for a caller
  // that aligns over the tables and shows nothing else of them: every
  // alignment and verdict is the same, other cells keep their scores.
  bool readableScoresOnly = false;
};

bool computeFirstPassWith(PreparedRun& run, const PassOptions& options);
// With records, pass 1's alignments and verdicts of every pair under
// minimumMatch, which the second pass counts along.
bool computeSecondPassWith(PreparedRun& run, int minimumMatch, const PassOptions& options);

// Every pair aligned over the table of pass `passNumber` under
// minimumMatch and judged, into options.records, its pairs shared out
// among threads as the second pass shares them. False when cancelled.
// REQUIRES: options.records; that pass computed.
bool judgeEveryPair(const PreparedRun& run, int passNumber, int minimumMatch,
                    const PassOptions& options);

// The table of pass 1 or pass 2.
const CorrespondenceTable& passTable(const PreparedRun& run, int passNumber);

// Pair `pairIndex` (from 1) aligned over the table of the pass and judged,
// in the caller's work space.
void judgeRunPair(const PreparedRun& run, int passNumber, int pairIndex,
                  int minimumMatch, AlignmentWork& work, PairJudgement& judgement);

}  // namespace varlune
