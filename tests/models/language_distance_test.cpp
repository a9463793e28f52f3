// The languages' distance of the calibrated models, worked by hand.
#include "models/language_distance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varlune {
namespace {

PermutationNull nullOfScores(std::vector<double> scores) {
  PermutationNull null;
  null.wordPairs = 2;
  null.permutations = static_cast<int>(scores.size() / 2);
  null.scores = std::move(scores);
  return null;
}

TEST(LanguageDistance, OneLessTheLikenessBeyondChanceOnTheWayToIdentity) {
  // Chance: a mean of 0.2; identical words score 1; the pairs' mean 0.7 is
  // (0.7 - 0.2) / (1 - 0.2) = 0.625 of the way.
  const PermutationNull null = nullOfScores({0.1, 0.3, 0.2, 0.2});
  EXPECT_DOUBLE_EQ(chanceCorrectedDistance({0.8, 0.6}, null, 1, 0.01, 0.05), 0.375);
  // The same on the program's relatedness, which gives identical words 100.
  const PermutationNull relatedness = nullOfScores({-40, -20, -30, -30});
  EXPECT_DOUBLE_EQ(chanceCorrectedDistance({50, 20}, relatedness, 100, 0.01, 0.05),
                   1 - 65.0 / 130);
  // Less alike than chance is as far as unrelated; more alike than identical
  // as near as can be.
  EXPECT_DOUBLE_EQ(chanceCorrectedDistance({0.1, 0.1}, null, 1, 0.01, 0.05), 1.0);
  EXPECT_DOUBLE_EQ(chanceCorrectedDistance({1.2, 1.1}, null, 1, 0.01, 0.05), 0.0);
}

TEST(LanguageDistance, LanguagesTheTestCannotTellFromChanceAreUnrelated) {
  const PermutationNull null = nullOfScores({0.1, 0.3, 0.2, 0.2});
  EXPECT_DOUBLE_EQ(chanceCorrectedDistance({0.8, 0.6}, null, 1, 0.05, 0.05), 1.0);
  EXPECT_DOUBLE_EQ(chanceCorrectedDistance({0.8, 0.6}, null, 1, std::nan(""), 0.05), 1.0);
  EXPECT_DOUBLE_EQ(chanceCorrectedDistance({0.8}, PermutationNull{}, 1, std::nan(""), 0.05), 1.0);
  EXPECT_TRUE(std::isnan(chanceCorrectedDistance({}, PermutationNull{}, 1, std::nan(""), 0.05)));
}

TEST(LanguageDistance, WithoutAChanceModelTheShareNotRelated) {
  EXPECT_DOUBLE_EQ(shareNotRelated(3, 4), 0.25);
  EXPECT_DOUBLE_EQ(shareNotRelated(0, 4), 1.0);
  EXPECT_TRUE(std::isnan(shareNotRelated(0, 0)));
}

}  // namespace
}  // namespace varlune
