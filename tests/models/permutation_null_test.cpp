// The chance model's arithmetic on a null made by hand.
#include "models/permutation_null.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varlune {
namespace {

// Three pairings of two word pairs.
PermutationNull handMadeNull() {
  PermutationNull null;
  null.wordPairs = 2;
  null.permutations = 3;
  null.scores = {1, 5, 2, 2, 3, 9};
  finishNull(null);
  return null;
}

TEST(PermutationNull, APairsPCountsTheShuffledPairsScoringAtLeastAsHigh) {
  const PermutationNull null = handMadeNull();
  EXPECT_DOUBLE_EQ(nullPValue(null, 10), 1.0 / 7);  // none as high
  EXPECT_DOUBLE_EQ(nullPValue(null, 9), 2.0 / 7);   // a tie counts
  EXPECT_DOUBLE_EQ(nullPValue(null, 2), 6.0 / 7);
  EXPECT_DOUBLE_EQ(nullPValue(null, 0), 1.0);
  EXPECT_TRUE(std::isnan(nullPValue(PermutationNull{}, 1)));
}

TEST(PermutationNull, KesslersTestCountsThePairingsWithAsManyRelated) {
  const PermutationNull null = handMadeNull();
  // At alpha 0.3 a shuffled pair counts when its p < 0.3, that is a score of
  // 9 (p 2/7): pairing 3 has one such pair, pairings 1 and 2 none.
  EXPECT_DOUBLE_EQ(languagePValue(null, 2, 0.3), 1.0 / 4);
  EXPECT_DOUBLE_EQ(languagePValue(null, 1, 0.3), 2.0 / 4);
  EXPECT_DOUBLE_EQ(languagePValue(null, 0, 0.3), 1.0);
  EXPECT_TRUE(std::isnan(languagePValue(PermutationNull{}, 1, 0.05)));
}

}  // namespace
}  // namespace varlune
