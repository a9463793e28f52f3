#include "comparison/average_linkage.h"

#include <gtest/gtest.h>

#include "comparison/comparison_fixtures.h"

namespace varlune {
namespace {

// Five items a to e whose UPGMA tree is worked by hand: a-b join at 17, then
// e at 22 ((23 + 21) / 2), c-d at 28, and the two at 33 (198 / 6).
ItemDistances fiveItems() {
  return testing::distancesOfRows({{0, 17, 21, 31, 23},
                   {17, 0, 30, 34, 21},
                   {21, 30, 0, 28, 39},
                   {31, 34, 28, 0, 43},
                   {23, 21, 39, 43, 0}});
}

TEST(ItemDistances, PairIndexCoversTheHalfMatrixOnce) {
  ItemDistances distances = unknownItemDistances(5);
  std::vector<int> seen(distances.values.size(), 0);
  for (std::size_t i = 0; i < 5; ++i) {
    for (std::size_t j = i + 1; j < 5; ++j) {
      ++seen[itemPairIndex(5, i, j)];
      EXPECT_EQ(itemPairIndex(5, i, j), itemPairIndex(5, j, i));
    }
  }
  EXPECT_EQ(seen, std::vector<int>(10, 1));
  const ItemDistances among = distancesAmong(fiveItems(), {4, 0, 2});
  EXPECT_EQ(distanceBetween(among, 0, 1), 23);
  EXPECT_EQ(distanceBetween(among, 1, 2), 21);
}

TEST(AverageLinkage, HandWorkedTree) {
  const std::vector<ClusterJoin> joins = averageLinkageTree(fiveItems());
  ASSERT_EQ(joins.size(), 4u);
  const std::uint32_t expected[4][3] = {{0, 1, 2}, {4, 5, 3}, {2, 3, 2}, {6, 7, 5}};
  const double distances[4] = {17, 22, 28, 33};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(joins[k].first, expected[k][0]) << k;
    EXPECT_EQ(joins[k].second, expected[k][1]) << k;
    EXPECT_EQ(joins[k].size, expected[k][2]) << k;
    EXPECT_DOUBLE_EQ(joins[k].distance, distances[k]) << k;
  }
}

TEST(AverageLinkage, SetsAtAThresholdJoinUpToIt) {
  const ItemDistances five = fiveItems();
  EXPECT_EQ(averageLinkageSets(five, 16.9), (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(averageLinkageSets(five, 25), (std::vector<std::uint32_t>{0, 0, 1, 2, 0}));
  // A join exactly at the threshold is made.
  EXPECT_EQ(averageLinkageSets(five, 28), (std::vector<std::uint32_t>{0, 0, 1, 1, 0}));
  EXPECT_EQ(averageLinkageSets(five, 100), (std::vector<std::uint32_t>{0, 0, 0, 0, 0}));
  EXPECT_TRUE(averageLinkageSets(unknownItemDistances(0), 1).empty());
  EXPECT_EQ(averageLinkageSets(unknownItemDistances(1), 1), (std::vector<std::uint32_t>{0}));
}

TEST(AverageLinkage, UnknownDistancesTakeNoPartInAMean) {
  // a-b unknown: once a and c are joined, the cluster's distance to b is
  // c-b's alone.
  ItemDistances distances = unknownItemDistances(3);
  setDistance(distances, 0, 2, 0.2);
  setDistance(distances, 1, 2, 0.4);
  const std::vector<ClusterJoin> joins = averageLinkageJoins(distances, 1);
  ASSERT_EQ(joins.size(), 2u);
  EXPECT_DOUBLE_EQ(joins[1].distance, 0.4);
  // Two clusters without any known distance are joined only to finish a
  // tree, last and without a distance.
  ItemDistances apart = unknownItemDistances(4);
  setDistance(apart, 0, 1, 0.1);
  setDistance(apart, 2, 3, 0.2);
  EXPECT_EQ(averageLinkageJoins(apart, 1e9).size(), 2u);
  const std::vector<ClusterJoin> tree = averageLinkageTree(apart);
  ASSERT_EQ(tree.size(), 3u);
  EXPECT_EQ(tree[2].first, 4u);
  EXPECT_EQ(tree[2].second, 5u);
  EXPECT_FALSE(isKnownDistance(tree[2].distance));
}

TEST(AverageLinkage, TiesGoToTheEarliestClusters) {
  ItemDistances even = unknownItemDistances(4);
  for (double& value : even.values) value = 1;
  const std::vector<ClusterJoin> joins = averageLinkageTree(even);
  ASSERT_EQ(joins.size(), 3u);
  EXPECT_EQ((std::pair(joins[0].first, joins[0].second)), (std::pair(0u, 1u)));
  EXPECT_EQ((std::pair(joins[1].first, joins[1].second)), (std::pair(2u, 4u)));
  EXPECT_EQ((std::pair(joins[2].first, joins[2].second)), (std::pair(3u, 5u)));
}

TEST(AverageLinkage, NearestKeptTheSameAsAFullSearch) {
  // Joins made with the kept nearest neighbours against a plain search of
  // every pair at every step, on random distances with ties and gaps.
  testing::TestRandom random{12345};
  auto next = [&random] { return random.next(); };
  for (int round = 0; round < 50; ++round) {
    const std::size_t n = 2 + next() % 30;
    ItemDistances distances = unknownItemDistances(n);
    for (double& value : distances.values)
      value = next() % 7 == 0 ? unknownDistance : static_cast<double>(next() % 10);
    // The plain search: sums and counts of the items of each cluster (whole
    // distances, so that both sum exactly and ties stay ties).
    std::vector<std::vector<std::size_t>> clusters;
    std::vector<std::uint32_t> numbers;
    for (std::size_t i = 0; i < n; ++i) {
      clusters.push_back({i});
      numbers.push_back(static_cast<std::uint32_t>(i));
    }
    std::vector<ClusterJoin> plain;
    for (;;) {
      double best = 10;
      std::size_t bestA = 0;
      std::size_t bestB = 0;
      for (std::size_t a = 0; a < clusters.size(); ++a) {
        for (std::size_t b = a + 1; b < clusters.size(); ++b) {
          if (clusters[a].empty() || clusters[b].empty()) continue;
          double sum = 0;
          int count = 0;
          for (std::size_t x : clusters[a]) {
            for (std::size_t y : clusters[b]) {
              const double d = distanceBetween(distances, x, y);
              if (isKnownDistance(d)) sum += d, ++count;
            }
          }
          if (count > 0 && sum / count < best) best = sum / count, bestA = a, bestB = b;
        }
      }
      if (best > 9) break;
      plain.push_back({std::min(numbers[bestA], numbers[bestB]),
                       std::max(numbers[bestA], numbers[bestB]), best, 0});
      clusters[bestA].insert(clusters[bestA].end(), clusters[bestB].begin(), clusters[bestB].end());
      clusters[bestB].clear();
      numbers[bestA] = static_cast<std::uint32_t>(n + plain.size() - 1);
    }
    const std::vector<ClusterJoin> kept = averageLinkageJoins(distances, 9);
    ASSERT_EQ(kept.size(), plain.size()) << round;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      EXPECT_EQ(kept[k].first, plain[k].first) << round << " " << k;
      EXPECT_EQ(kept[k].second, plain[k].second) << round << " " << k;
      EXPECT_NEAR(kept[k].distance, plain[k].distance, 1e-9) << round << " " << k;
    }
  }
}

}  // namespace
}  // namespace varlune
