// The shuffled pairings: derangements, the same for a seed and index
// whoever draws them, different from index to index.
#include "models/shuffles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

namespace varlune {
namespace {

// The same order vector goes through all the calls, so the size check also shows that
// shuffledOrder replaces what it finds there instead of adding to it.
TEST(Shuffles, EachPairingIsADerangementOfAllTheWords) {
  std::vector<int> order;
  for (int count : {2, 3, 7, 200}) {
    for (std::uint64_t index = 0; index < 50; ++index) {
      shuffledOrder(42, index, count, order);
      ASSERT_EQ(order.size(), static_cast<std::size_t>(count));
      std::vector<int> sorted = order;
      std::sort(sorted.begin(), sorted.end());
      std::vector<int> all(static_cast<std::size_t>(count));
      std::iota(all.begin(), all.end(), 0);
      // Sorted, a true permutation is 0 to count - 1, which rules out a word drawn twice or left
      // out. With two words only {1, 0} passes both this and the next check.
      EXPECT_EQ(sorted, all);
      for (int i = 0; i < count; ++i) EXPECT_NE(order[static_cast<std::size_t>(i)], i);
    }
  }
  // One word or none has no partner to swap with.
  shuffledOrder(42, 0, 1, order);
  EXPECT_EQ(order, std::vector<int>{0});
  shuffledOrder(42, 0, 0, order);
  EXPECT_TRUE(order.empty());
}

TEST(Shuffles, TheSameSeedAndIndexDrawTheSamePairing) {
  std::vector<int> first;
  std::vector<int> again;
  std::set<std::vector<int>> seen;
  for (std::uint64_t index = 0; index < 20; ++index) {
    shuffledOrder(7, index, 30, first);
    shuffledOrder(7, index, 30, again);
    EXPECT_EQ(first, again);
    seen.insert(first);
  }
  // Thirty words have so many derangements that a repeat among 20 draws would mean the index
  // hardly enters the draw.
  EXPECT_EQ(seen.size(), 20u);
  // Both calls take index 0, so only the seed can make the pairings differ.
  shuffledOrder(8, 0, 30, again);
  shuffledOrder(7, 0, 30, first);
  EXPECT_NE(first, again);
}

TEST(Shuffles, RandomBelowStaysBelowAndReachesEveryValue) {
  RandomStream stream = streamOf(1, 2);
  std::vector<int> hits(7, 0);
  for (int k = 0; k < 7000; ++k) {
    const std::uint32_t value = randomBelow(stream, 7);
    ASSERT_LT(value, 7u);
    ++hits[value];
  }
  // Chance moves a count by about 29, so 800 lies far below any fair draw.
  for (int count : hits) EXPECT_GT(count, 800);  // about 1000 each
  EXPECT_EQ(randomBelow(stream, 1), 0u);
}

}  // namespace
}  // namespace varlune
