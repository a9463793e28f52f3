/*
 * Checks how many threads a pass is given and how its word pairs are shared out among them. Both
 * answers are plain arithmetic on counts and limits, so no thread is started here.
 */
#include "passes/pass_threads.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace varlune {
namespace {

TEST(PassThreads, OneThreadForOneCoreFewPairsOrLittleMemory) {
  struct Case {
    int pairs;
    PassThreadLimits limits;
    int threads;
  };
  // The tightest limit decides, but never below one thread. With 400 a table and 1000 to spend,
  // two extra tables fit, and the first thread needs none, which makes three.
  const Case cases[] = {
      {32767, {16, 512, 1000, 1 << 20}, 16},   // enough of everything
      {32767, {0, 512, 1000, 1 << 20}, 1},     // cores unknown
      {32767, {1, 512, 1000, 1 << 20}, 1},     // one core
      {1000, {16, 512, 1000, 1 << 20}, 1},     // few pairs
      {2048, {16, 512, 1000, 1 << 20}, 4},     // a thread per 512 pairs
      {0, {16, 512, 1000, 1 << 20}, 1},        // no pairs
      {32767, {16, 512, 400, 1000}, 3},        // two extra tables fit
      {32767, {16, 512, 2000, 1000}, 1},       // no extra table fits
      {32767, {16, 0, 0, 0}, 16},              // nothing but the cores
  };
  for (const Case& c : cases) {
    EXPECT_EQ(passThreadCount(c.pairs, c.limits), c.threads)
        << c.pairs << " pairs on " << c.limits.cores << " cores";
  }
}

TEST(PassThreads, BlocksCoverEveryPairOnceInOrder) {
  for (int pairs : {0, 1, 2, 7, 100, 32767}) {
    for (int threads : {1, 2, 3, 8, 15, 64}) {
      int next = 1;
      int smallest = pairs;
      int largest = 0;
      for (int t = 0; t < threads; ++t) {
        const PairBlock block = pairBlockOf(pairs, threads, t);
        // Blocks must join without a hole or overlap. With more threads than pairs some are empty,
        // their lastPair one below firstPair.
        ASSERT_EQ(block.firstPair, next) << pairs << " pairs, block " << t << " of " << threads;
        next = block.lastPair + 1;
        smallest = std::min(smallest, block.lastPair - block.firstPair + 1);
        largest = std::max(largest, block.lastPair - block.firstPair + 1);
      }
      EXPECT_EQ(next, pairs + 1);
      // For example, 100 pairs on 8 threads make blocks of 12 and 13.
      EXPECT_LE(largest - smallest, 1);
    }
  }
}

}  // namespace
}  // namespace varlune
