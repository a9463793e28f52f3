#include "passes/passes.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "passes/pass_threads.h"
#include "stats/counting.h"
#include "stats/scores.h"

namespace varlune {

namespace {

// Fewer pairs than these are counted or aligned faster on one thread than
// by starting another: counting a pair takes a fraction of a microsecond,
// aligning one a few.
constexpr int firstPassPairsPerThread = 2048;
constexpr int secondPassPairsPerThread = 256;

// What one thread does: count a block of pairs of pass 1 (every letter
// against every letter) or pass 2 (along the alignments over the first-pass
// table, which is only read) into its own count table.
struct BlockCount {
  const PreparedRun* run = nullptr;
  int passNumber = 1;
  int minimumMatch = 0;
  PairBlock block;
  CorrespondenceTable* counts = nullptr;
  CancelFlag cancel;
  bool cancelled = false;
  bool outOfMemory = false;
};

// A raised cancel flag ends the block before its next pair.
void countFirstPassPairs(BlockCount& task) {
  for (int k = task.block.firstPair; k <= task.block.lastPair; ++k) {
    if (cancelRaised(task.cancel)) {
      task.cancelled = true;
      return;
    }
    countAllPairs(*task.counts, lettersOfWord(task.run->firstLetters, k),
                  lettersOfWord(task.run->secondLetters, k));
  }
}

// In a work space of the block's own.
void countSecondPassPairs(BlockCount& task) {
  AlignmentWork work = newAlignmentWork();
  Alignment alignment;
  for (int k = task.block.firstPair; k <= task.block.lastPair; ++k) {
    if (cancelRaised(task.cancel)) {
      task.cancelled = true;
      return;
    }
    alignPair(task.run->firstPassTable, lettersOfWord(task.run->firstLetters, k),
              lettersOfWord(task.run->secondLetters, k), task.minimumMatch, &work, &alignment);
    countAlignedPairs(*task.counts, alignment.alignedFirst, alignment.alignedSecond);
  }
}

// Memory running out on a thread is reported on the thread that started it.
void countBlock(BlockCount* task) {
  try {
    if (task->passNumber == 1) {
      countFirstPassPairs(*task);
    } else {
      countSecondPassPairs(*task);
    }
  } catch (const std::bad_alloc&) {
    task->outOfMemory = true;
  }
}

// The count tables of the threads beyond the first, which counts into the
// pass's own table: as many as memory gives, so that the pass runs on fewer
// threads rather than not at all.
std::vector<CorrespondenceTable> extraCountTables(int letterCount, int extraThreads) {
  std::vector<CorrespondenceTable> tables;
  try {
    tables.reserve(static_cast<std::size_t>(extraThreads));
    for (int t = 0; t < extraThreads; ++t) tables.push_back(newCorrespondenceTable(letterCount));
  } catch (const std::bad_alloc&) {
  }
  return tables;
}

void addCounts(const CorrespondenceTable& from, CorrespondenceTable& into) {
  for (std::size_t k = 0; k < into.pairCounts.size(); ++k) into.pairCounts[k] += from.pairCounts[k];
}

// The pass's pairs in blocks, one per thread: block 0 on this thread into
// `table`, the others on threads of their own, each into its count table,
// all of which are then added to `table`. Whole numbers add up to the same
// in any order. A block whose thread cannot be started is counted here.
// False when the cancel flag ended some block early; the table is then left
// part counted.
bool countInBlocks(const PreparedRun& run, int passNumber, int minimumMatch, int threads,
                   CancelFlag cancel, CorrespondenceTable& table) {
  std::vector<CorrespondenceTable> counts =
      extraCountTables(table.letterCount, std::max(threads, 1) - 1);
  const int blocks = 1 + static_cast<int>(counts.size());
  std::vector<BlockCount> tasks(static_cast<std::size_t>(blocks));
  for (int t = 0; t < blocks; ++t) {
    CorrespondenceTable* into = t == 0 ? &table : &counts[static_cast<std::size_t>(t - 1)];
    tasks[static_cast<std::size_t>(t)] = {&run, passNumber, minimumMatch,
                                          pairBlockOf(run.wordPairCount, blocks, t), into,
                                          cancel};
  }
  // Room for every thread first: nothing may throw while threads run.
  std::vector<std::thread> workers;
  std::vector<BlockCount*> notStarted;
  workers.reserve(tasks.size());
  notStarted.reserve(tasks.size());
  for (std::size_t t = 1; t < tasks.size(); ++t) {
    try {
      workers.emplace_back(countBlock, &tasks[t]);
    } catch (const std::system_error&) {
      tasks[t].counts = &table;
      notStarted.push_back(&tasks[t]);
    }
  }
  countBlock(&tasks[0]);
  for (BlockCount* task : notStarted) countBlock(task);
  for (std::thread& worker : workers) worker.join();
  bool whole = true;
  for (const BlockCount& task : tasks) {
    if (task.outOfMemory) throw std::bad_alloc();
    whole = whole && !task.cancelled;
  }
  if (!whole) return false;
  for (const CorrespondenceTable& c : counts) addCounts(c, table);
  return true;
}

void scoreTable(CorrespondenceTable& table) {
  computeTotals(table);
  computeMatchScores(table);
}

int passThreads(const PreparedRun& run, int pairsPerThread) {
  return passThreadCount(run.wordPairCount,
                         machinePassLimits(run.firstPassTable.letterCount, pairsPerThread));
}

}  // namespace

int firstPassThreadCount(const PreparedRun& run) {
  return passThreads(run, firstPassPairsPerThread);
}

int secondPassThreadCount(const PreparedRun& run) {
  return passThreads(run, secondPassPairsPerThread);
}

bool computeFirstPass(PreparedRun* run, CancelFlag cancel) {
  return computeFirstPassOn(run, firstPassThreadCount(*run), cancel);
}

bool computeFirstPassOn(PreparedRun* run, int threadCount, CancelFlag cancel) {
  clearTable(run->firstPassTable);
  clearTable(run->secondPassTable);
  if (!countInBlocks(*run, 1, 0, threadCount, cancel, run->firstPassTable)) return false;
  scoreTable(run->firstPassTable);
  return true;
}

bool computeSecondPass(PreparedRun* run, int minimumMatch, CancelFlag cancel) {
  return computeSecondPassOn(run, minimumMatch, secondPassThreadCount(*run), cancel);
}

bool computeSecondPassOn(PreparedRun* run, int minimumMatch, int threadCount,
                         CancelFlag cancel) {
  clearTable(run->secondPassTable);
  if (!countInBlocks(*run, 2, minimumMatch, threadCount, cancel, run->secondPassTable))
    return false;
  scoreTable(run->secondPassTable);
  return true;
}

const CorrespondenceTable& passTable(const PreparedRun& run, int passNumber) {
  return passNumber == 1 ? run.firstPassTable : run.secondPassTable;
}

void judgeRunPair(const PreparedRun& run, int passNumber, int pairIndex,
                  int minimumMatch, AlignmentWork* work, PairJudgement* judgement) {
  judgePair(passTable(run, passNumber), lettersOfWord(run.firstLetters, pairIndex),
            lettersOfWord(run.secondLetters, pairIndex), minimumMatch, work, judgement);
}

}  // namespace varlune
