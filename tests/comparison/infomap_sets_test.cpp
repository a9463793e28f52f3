#include "comparison/infomap_sets.h"

#include <gtest/gtest.h>

#include "comparison/item_sets.h"

namespace varlune {
namespace {

// Two groups of four, every two within a group joined strongly, one weak
// edge between them, and item 8 alone.
std::vector<WeightedEdge> twoGroups() {
  std::vector<WeightedEdge> edges;
  for (std::uint32_t base : {0u, 4u}) {
    for (std::uint32_t a = base; a < base + 4; ++a) {
      for (std::uint32_t b = a + 1; b < base + 4; ++b) edges.push_back({a, b, 1.0});
    }
  }
  edges.push_back({3, 4, 0.05});
  return edges;
}

TEST(InfomapSets, FindsTheGroupsAndLeavesAnItemWithoutEdgesAlone) {
  std::vector<std::uint32_t> sets;
  ASSERT_TRUE(infomapSets(9, twoGroups(), 1, sets));
  EXPECT_EQ(sets, (std::vector<std::uint32_t>{0, 0, 0, 0, 1, 1, 1, 1, 2}));
  std::vector<std::uint32_t> again;
  ASSERT_TRUE(infomapSets(9, twoGroups(), 1, again));
  EXPECT_EQ(again, sets);
}

TEST(InfomapSets, WithoutEdgesEveryItemIsASet) {
  std::vector<std::uint32_t> sets;
  ASSERT_TRUE(infomapSets(3, {}, 1, sets));
  EXPECT_EQ(sets, (std::vector<std::uint32_t>{0, 1, 2}));
  ASSERT_TRUE(infomapSets(0, {}, 1, sets));
  EXPECT_TRUE(sets.empty());
  // One edge: its two ends together.
  ASSERT_TRUE(infomapSets(3, {{0, 2, 0.5}}, 7, sets));
  EXPECT_EQ(sets, (std::vector<std::uint32_t>{0, 1, 0}));
}

TEST(ItemSets, NumberedByFirstItem) {
  EXPECT_EQ(numberedByFirstItem({7, 3, 7, -1, 3}), (std::vector<std::uint32_t>{0, 1, 0, 2, 1}));
}

}  // namespace
}  // namespace varlune
