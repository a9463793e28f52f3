#include "models/false_discovery.h"

#include <gtest/gtest.h>

#include <vector>

namespace varlune {
namespace {

TEST(FalseDiscovery, QIsTheStepUpRateTimesTheChanceShare) {
  // Two of four p above 0.5: the chance share is 1, and q is Benjamini and
  // Hochberg's: p * 4 / rank, never above a q further down the ranks.
  const std::vector<double> p = {0.01, 0.04, 0.6, 0.9};
  EXPECT_DOUBLE_EQ(chanceShareOf(p), 1);
  const std::vector<double> q = qValuesOf(p);
  EXPECT_DOUBLE_EQ(q[0], 0.04);
  EXPECT_DOUBLE_EQ(q[1], 0.08);
  EXPECT_DOUBLE_EQ(q[2], 0.8);
  EXPECT_DOUBLE_EQ(q[3], 0.9);
  // One of four above 0.5: half of the pairs are taken for chance.
  const std::vector<double> fewChance = {0.04, 0.01, 0.02, 0.7};
  EXPECT_DOUBLE_EQ(chanceShareOf(fewChance), 0.5);
  const std::vector<double> lower = qValuesOf(fewChance);
  EXPECT_DOUBLE_EQ(lower[1], 0.5 * 0.01 * 4 / 1);
  EXPECT_DOUBLE_EQ(lower[2], 0.5 * 0.02 * 4 / 2);
  EXPECT_DOUBLE_EQ(lower[0], 0.5 * 0.04 * 4 / 3);
  EXPECT_DOUBLE_EQ(lower[3], 0.35);
}

TEST(FalseDiscovery, TheChanceShareStaysWithinItsBounds) {
  EXPECT_DOUBLE_EQ(chanceShareOf({}), 1);
  EXPECT_DOUBLE_EQ(chanceShareOf({0.9, 0.9, 0.9}), 1);  // 2 x 1, capped
  EXPECT_DOUBLE_EQ(chanceShareOf({0.001, 0.002}), 0.5);  // at least 1 / count
  EXPECT_TRUE(qValuesOf({}).empty());
}

}  // namespace
}  // namespace varlune
