#include "models/bcubed.h"

#include <gtest/gtest.h>

namespace varlune {
namespace {

// Items of one group: the predicted and the experts' set of each.
std::vector<BcubedItem> groupItems(std::uint32_t group, const std::vector<std::uint32_t>& predicted,
                                   const std::vector<std::uint32_t>& expert) {
  std::vector<BcubedItem> items;
  for (std::size_t i = 0; i < predicted.size(); ++i) items.push_back({group, predicted[i], expert[i]});
  return items;
}

TEST(Bcubed, HandWorkedPartition) {
  // Experts {a b c} {d e}, prediction {a b} {c d e}. Precision per item:
  // 1, 1, 1/3, 2/3, 2/3; recall: 2/3, 2/3, 1/3, 1, 1; both average 11/15.
  const auto scores = bcubedScores(groupItems(0, {0, 0, 1, 1, 1}, {0, 0, 0, 1, 1}));
  ASSERT_TRUE(scores);
  EXPECT_NEAR(scores->precision, 11.0 / 15, 1e-12);
  EXPECT_NEAR(scores->recall, 11.0 / 15, 1e-12);
  EXPECT_NEAR(scores->f, 11.0 / 15, 1e-12);
  EXPECT_EQ(scores->items, 5u);
}

TEST(Bcubed, TrivialPartitions) {
  // Experts {a b} {c} {d}: one set for all has recall 1, every item alone
  // precision 1.
  const std::vector<std::uint32_t> expert{0, 0, 1, 2};
  const auto together = bcubedScores(groupItems(0, {0, 0, 0, 0}, expert));
  EXPECT_DOUBLE_EQ(together->recall, 1);
  EXPECT_DOUBLE_EQ(together->precision, (0.5 + 0.5 + 0.25 + 0.25) / 4);
  const auto alone = bcubedScores(groupItems(0, {0, 1, 2, 3}, expert));
  EXPECT_DOUBLE_EQ(alone->precision, 1);
  EXPECT_DOUBLE_EQ(alone->recall, (0.5 + 0.5 + 1 + 1) / 4);
  const auto same = bcubedScores(groupItems(0, {7, 7, 3, 5}, expert));
  EXPECT_DOUBLE_EQ(same->f, 1);
}

TEST(Bcubed, GroupsNeverShareASetAndWeighByTheirItems) {
  // The same set numbers in two groups are two sets: each group alone is
  // perfect, so the whole is too.
  std::vector<BcubedItem> items = groupItems(0, {0, 0}, {0, 0});
  const auto second = groupItems(1, {0, 1, 1}, {0, 1, 1});
  items.insert(items.end(), second.begin(), second.end());
  EXPECT_DOUBLE_EQ(bcubedScores(items)->f, 1);
  // A wrong group of four items and a right one of one: the overall figure
  // weighs items, not groups.
  std::vector<BcubedItem> uneven = groupItems(0, {0, 0, 0, 0}, {0, 1, 2, 3});
  uneven.push_back({2, 0, 0});
  const auto perGroup = bcubedScoresPerGroup(uneven, 3);
  ASSERT_EQ(perGroup.size(), 3u);
  EXPECT_DOUBLE_EQ(perGroup[0].precision, 0.25);
  EXPECT_EQ(perGroup[1].items, 0u);
  EXPECT_DOUBLE_EQ(perGroup[2].f, 1);
  EXPECT_DOUBLE_EQ(bcubedScores(uneven)->precision, (4 * 0.25 + 1) / 5);
  EXPECT_FALSE(bcubedScores({}));
}

}  // namespace
}  // namespace varlune
