// How a pass shares its word pairs out among threads. The pairs are
// independent: each thread aligns and counts a block of consecutive pairs
// with its own work space and its own count table, and the count tables are
// summed at the end, which gives the same whole numbers in any order.
#pragma once
#include <cstddef>

namespace varlune {

// A thread's pairs: firstPair to lastPair, counted from 1; empty when
// lastPair < firstPair.
struct PairBlock {
  int firstPair = 1;
  int lastPair = 0;
};

// What bounds the threads of a pass.
struct PassThreadLimits {
  unsigned cores = 1;            // usable cores (0: unknown)
  int pairsPerThread = 1;        // fewer pairs than this are not worth a thread
  std::size_t tableBytes = 0;    // the memory of one thread's count table
  std::size_t memoryBudget = 0;  // what all the threads' extra tables may take
};

// The limits of this machine for a pass whose count tables have
// `letterCount` letters, each thread taking at least `pairsPerThread` pairs:
// std::thread::hardware_concurrency cores, or fewer when the process may
// run on fewer.
PassThreadLimits machinePassLimits(int letterCount, int pairsPerThread);

// How many threads a pass over `pairCount` pairs uses: one per core, but
// one for each pairsPerThread pairs at most and no more extra count tables
// than the memory budget holds; always at least one.
int passThreadCount(int pairCount, const PassThreadLimits& limits);

// Block `thread` (from 0) of `threads` nearly equal blocks of the pairs
// 1..pairCount, in order, without gaps or overlaps.
// REQUIRES: 0 <= thread < threads.
PairBlock pairBlockOf(int pairCount, int threads, int thread);

}  // namespace varlune
