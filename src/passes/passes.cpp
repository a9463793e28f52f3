#include "passes/passes.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <vector>

#include "align/matched_counting.h"
#include "align/stripe_trace.h"
#include "passes/pass_threads.h"
#include "stats/counting.h"
#include "stats/scores.h"

namespace varlune {

namespace {

// Fewer pairs than these are counted or aligned faster on one thread than
// by starting another: counting a pair takes a fraction of a microsecond,
// aligning one a microsecond or two.
constexpr int firstPassPairsPerThread = 2048;
constexpr int secondPassPairsPerThread = 256;
// Threads take the pairs in chunks of this many, the next chunk from a
// shared counter, so that a thread whose words are short takes more.
constexpr int pairsPerChunk = 128;

// What a pass does with each pair.
enum class PairWork {
  countEveryLetter,  // the first pass
  alignAndCount,     // the second pass
  alignOnly,         // every pair judged over a pass's table
};

// What every thread of a pass reads.
struct PassJob {
  const PreparedRun* run = nullptr;
  PairWork work = PairWork::countEveryLetter;
  const CorrespondenceTable* alignedOver = nullptr;
  int minimumMatch = 0;
  PairRecords* records = nullptr;
  CancelFlag cancel;
  std::atomic<int>* nextChunk = nullptr;
  int chunkCount = 0;
  const CorrespondenceTable* counted = nullptr;  // the table counted into
};

// A pair on its way through the aligner.
struct PendingPair {
  int pair = 0;  // from 1
  std::span<const Letter> first;
  std::span<const Letter> second;
};

// One thread's part of a pass.
struct ThreadPart {
  const PassJob* job = nullptr;
  PassThreadWork* work = nullptr;
  bool cancelled = false;
  bool outOfMemory = false;
  bool withoutCounts = false;  // no memory for its counts: it counted nothing
  // Per number of vectors a row takes, a pair waiting for a partner of the
  // same width, where a vector holds two.
  PendingPair waiting[maxStripeVectors + 1];
  bool isWaiting[maxStripeVectors + 1] = {};
};

std::span<const Letter> gridPart(std::span<const Letter> word) {
  return word.first(std::min<std::size_t>(word.size(), maxWordLetters));
}

// What a pair's trace gives: its record (its counts were taken as it was
// traced).
void finishPair(ThreadPart& part, const PendingPair& pending, std::span<const MatchedCell> cells,
                std::uint16_t largest) {
  const PassJob& job = *part.job;
  if (job.records == nullptr) return;
  const auto k = static_cast<std::size_t>(pending.pair - 1);
  const std::size_t length = pending.first.size() + pending.second.size() - cells.size();
  job.records->relatedness[k] =
      static_cast<std::int8_t>(relatednessOfChain(largest, length, !cells.empty()));
  job.records->firstMatchChain[k] = cells.empty() ? 0 : largest;
  job.records->cellCounts[k] = static_cast<std::uint8_t>(cells.size());
}

// The cells of a pair go straight into its record where there is one.
MatchedCell* cellsOf(ThreadPart& part, const PendingPair& pending, MatchedCell* scratch) {
  PairRecords* records = part.job->records;
  if (records == nullptr) return scratch;
  return records->cells.data() + records->cellStarts[static_cast<std::size_t>(pending.pair - 1)];
}

void alignGroup(ThreadPart& part, const PendingPair* group, int count) {
  const PassJob& job = *part.job;
  StripedPair striped[maxStripedPairs];
  for (int p = 0; p < count; ++p) striped[p] = {gridPart(group[p].first), gridPart(group[p].second)};
  StripedChains& chains = part.work->chains;
  fillStripedChains(*job.alignedOver, job.minimumMatch,
                    std::span<const StripedPair>(striped, static_cast<std::size_t>(count)), chains);
  const bool counting = job.work == PairWork::alignAndCount;
  for (int p = 0; p < count; ++p) {
    MatchedCell scratch[maxWordLetters];
    MatchedCell* cells = cellsOf(part, group[p], scratch);
    MatchCounter counter;
    if (counting) startCounting(part.work->counts, group[p].first, group[p].second, counter);
    const int matched = traceStripes(chains, p, striped[p].first, striped[p].second,
                                     job.minimumMatch, cells, counting ? &counter : nullptr);
    if (counting) finishCounting(counter);
    finishPair(part, group[p], std::span<const MatchedCell>(cells, static_cast<std::size_t>(matched)),
               chains.largest[p]);
  }
}

// A pair with an empty word matches nothing; every other waits, where a
// vector takes two, for a partner whose rows take as many vectors.
void alignPairOf(ThreadPart& part, const PendingPair& pending) {
  if (pending.first.empty() || pending.second.empty()) {
    if (part.job->work == PairWork::alignAndCount)
      countMatchedPair(part.work->counts, pending.first, pending.second, {});
    finishPair(part, pending, {}, 0);
    return;
  }
  if (stripedPairsPerCall() == 1) {
    alignGroup(part, &pending, 1);
    return;
  }
  const auto width = static_cast<std::size_t>(
      stripeVectorsFor(static_cast<int>(gridPart(pending.second).size())));
  if (!part.isWaiting[width]) {
    part.waiting[width] = pending;
    part.isWaiting[width] = true;
    return;
  }
  const PendingPair group[2] = {part.waiting[width], pending};
  part.isWaiting[width] = false;
  alignGroup(part, group, 2);
}

void alignWaitingPairs(ThreadPart& part) {
  for (std::size_t width = 0; width <= maxStripeVectors; ++width) {
    if (!part.isWaiting[width]) continue;
    part.isWaiting[width] = false;
    alignGroup(part, &part.waiting[width], 1);
  }
}

void doPair(ThreadPart& part, int pair) {
  const PassJob& job = *part.job;
  const PendingPair pending{pair, lettersOfWord(job.run->firstLetters, pair),
                            lettersOfWord(job.run->secondLetters, pair)};
  if (job.work == PairWork::countEveryLetter) {
    countAllPairs(part.work->counts, pending.first, pending.second);
    return;
  }
  alignPairOf(part, pending);
}

// Chunk after chunk until none is left; a raised cancel flag ends the part
// before its next pair.
void doChunks(ThreadPart& part) {
  const PassJob& job = *part.job;
  const int pairs = wordPairCount(*job.run);
  for (;;) {
    const int chunk = job.nextChunk->fetch_add(1, std::memory_order_relaxed);
    if (chunk >= job.chunkCount) break;
    const int last = std::min(pairs, (chunk + 1) * pairsPerChunk);
    for (int pair = chunk * pairsPerChunk + 1; pair <= last; ++pair) {
      if (cancelRaised(job.cancel)) {
        part.cancelled = true;
        return;
      }
      doPair(part, pair);
    }
  }
  alignWaitingPairs(part);
}

// Each thread clears its own counts first, so that their memory is had on
// every thread at once. A thread that finds no memory for them does no
// pair: the others take its chunks. Memory running out later is reported on
// the thread that started it.
void doPart(ThreadPart& part) {
  if (part.job->work != PairWork::alignOnly) {
    try {
      prepareCountGrid(part.work->counts, *part.job->counted);
    } catch (const std::bad_alloc&) {
      part.withoutCounts = true;
      return;
    }
  }
  try {
    doChunks(part);
  } catch (const std::bad_alloc&) {
    part.outOfMemory = true;
  }
}

// The work spaces of the threads, one each: as many as memory gives, so
// that a pass runs on fewer threads rather than not at all (the first must
// be had).
int prepareThreadWork(PassWork& work, int threads) {
  if (static_cast<int>(work.threads.size()) < threads) {
    try {
      work.threads.reserve(static_cast<std::size_t>(threads));
      while (static_cast<int>(work.threads.size()) < threads) work.threads.emplace_back();
    } catch (const std::bad_alloc&) {
      if (work.threads.empty()) throw;
    }
  }
  return std::min(threads, static_cast<int>(work.threads.size()));
}

// The pass's pairs on `threads` threads, this one among them; the chunks of
// a thread that cannot be started are taken by the others. Each thread counts into
// its own grid, and the grids are added to `table` at the end: whole numbers
// add up to the same in any order. False when the cancel flag ended the
// pass early; the table is then left part counted.
bool runPass(const PreparedRun& run, PairWork pairWork, const CorrespondenceTable* alignedOver,
             int minimumMatch, const PassOptions& options, int threads,
             CorrespondenceTable* table) {
  PassWork ownWork;
  PassWork& work = options.work != nullptr ? *options.work : ownWork;
  const bool counting = pairWork != PairWork::alignOnly;
  const int parts = prepareThreadWork(work, std::max(threads, 1));
  std::atomic<int> nextChunk{0};
  PassJob job{&run,
              pairWork,
              alignedOver,
              minimumMatch,
              options.records,
              options.cancel,
              &nextChunk,
              (wordPairCount(run) + pairsPerChunk - 1) / pairsPerChunk,
              counting ? table : nullptr};
  std::vector<ThreadPart> partsOf(static_cast<std::size_t>(parts));
  for (int t = 0; t < parts; ++t) {
    partsOf[static_cast<std::size_t>(t)].job = &job;
    partsOf[static_cast<std::size_t>(t)].work = &work.threads[static_cast<std::size_t>(t)];
  }
  runTasksOnThreads(partsOf, doPart);
  bool whole = true;
  bool counted = false;
  for (const ThreadPart& part : partsOf) {
    if (part.outOfMemory) throw std::bad_alloc();
    whole = whole && !part.cancelled;
    counted = counted || !part.withoutCounts;
  }
  if (!counted) throw std::bad_alloc();
  if (!whole) return false;
  if (counting)
    for (std::size_t t = 0; t < partsOf.size(); ++t)
      if (!partsOf[t].withoutCounts) addGridToTable(work.threads[t].counts, *table);
  return true;
}

// Every cell, or (where the caller only aligns) the cells an alignment
// can read: those of letters that met, as the first pass counted them.
void scoreTable(CorrespondenceTable& table, const PreparedRun& run, const PassOptions& options) {
  computeTotals(table);
  if (options.readableScoresOnly) {
    computeReadableMatchScores(table, run.firstPassTable);
  } else {
    computeMatchScores(table);
  }
}

// A run too small for a second thread does not ask the machine for its
// cores (which takes a system call and a file read), so that small runs
// repeated many times cost only their work.
int passThreads(const PreparedRun& run, int pairsPerThread) {
  if (wordPairCount(run) < 2 * pairsPerThread) return 1;
  return passThreadCount(wordPairCount(run),
                         machinePassLimits(run.firstPassTable.letterCount, pairsPerThread));
}

// A run's tables are written only by its passes, which total what they
// count at once: a table whose grand total is 0 holds nothing (as one just
// obtained), and is not cleared again.
void clearRunTable(CorrespondenceTable& table) {
  if (table.grandTotal != 0) clearTable(table);
}

int threadsOf(const PassOptions& options, const PreparedRun& run, int pairsPerThread) {
  return options.threads > 0 ? options.threads : passThreads(run, pairsPerThread);
}

}  // namespace

int firstPassThreadCount(const PreparedRun& run) {
  return passThreads(run, firstPassPairsPerThread);
}

int secondPassThreadCount(const PreparedRun& run) {
  return passThreads(run, secondPassPairsPerThread);
}

bool computeFirstPass(PreparedRun& run, CancelFlag cancel) {
  PassOptions options;
  options.cancel = cancel;
  return computeFirstPassWith(run, options);
}

bool computeFirstPassOn(PreparedRun& run, int threadCount, CancelFlag cancel) {
  PassOptions options;
  options.threads = std::max(threadCount, 1);
  options.cancel = cancel;
  return computeFirstPassWith(run, options);
}

bool computeFirstPassWith(PreparedRun& run, const PassOptions& options) {
  clearRunTable(run.firstPassTable);
  clearRunTable(run.secondPassTable);
  if (!runPass(run, PairWork::countEveryLetter, nullptr, 0, options,
               threadsOf(options, run, firstPassPairsPerThread), &run.firstPassTable))
    return false;
  scoreTable(run.firstPassTable, run, options);
  return true;
}

bool computeSecondPass(PreparedRun& run, int minimumMatch, CancelFlag cancel) {
  PassOptions options;
  options.cancel = cancel;
  return computeSecondPassWith(run, minimumMatch, options);
}

bool computeSecondPassOn(PreparedRun& run, int minimumMatch, int threadCount,
                         CancelFlag cancel) {
  PassOptions options;
  options.threads = std::max(threadCount, 1);
  options.cancel = cancel;
  return computeSecondPassWith(run, minimumMatch, options);
}

bool computeSecondPassWith(PreparedRun& run, int minimumMatch, const PassOptions& options) {
  clearRunTable(run.secondPassTable);
  if (options.records != nullptr) prepareRecords(run, 1, minimumMatch, *options.records);
  if (!runPass(run, PairWork::alignAndCount, &run.firstPassTable, minimumMatch, options,
               threadsOf(options, run, secondPassPairsPerThread), &run.secondPassTable))
    return false;
  scoreTable(run.secondPassTable, run, options);
  return true;
}

bool judgeEveryPair(const PreparedRun& run, int passNumber, int minimumMatch,
                    const PassOptions& options) {
  prepareRecords(run, passNumber, minimumMatch, *options.records);
  return runPass(run, PairWork::alignOnly, &passTable(run, passNumber), minimumMatch, options,
                 threadsOf(options, run, secondPassPairsPerThread), nullptr);
}

const CorrespondenceTable& passTable(const PreparedRun& run, int passNumber) {
  return passNumber == 1 ? run.firstPassTable : run.secondPassTable;
}

void judgeRunPair(const PreparedRun& run, int passNumber, int pairIndex,
                  int minimumMatch, AlignmentWork& work, PairJudgement& judgement) {
  judgePair(passTable(run, passNumber), lettersOfWord(run.firstLetters, pairIndex),
            lettersOfWord(run.secondLetters, pairIndex), minimumMatch, work, judgement);
}

}  // namespace varlune
