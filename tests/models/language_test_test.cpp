// Kessler's test of two languages, worked by hand on small nulls.
#include "models/language_test.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varlune {
namespace {

// Four word pairs, four pairings; every pairing pairs word 0 with the second
// language's word 1, 1 with 0, 2 with 3 and 3 with 2. The shuffled pairs of
// short words (0 and 1) score high, as short words do by chance.
PermutationNull handMadeNull() {
  PermutationNull null;
  null.wordPairs = 4;
  null.permutations = 4;
  null.scores = {0.50, 0.55, 0.10, 0.15,   // pairing 1
                 0.60, 0.65, 0.12, 0.18,   // 2
                 0.70, 0.52, 0.20, 0.11,   // 3
                 0.80, 0.58, 0.30, 0.14};  // 4
  for (int k = 0; k < 4; ++k) null.partners.insert(null.partners.end(), {1, 0, 3, 2});
  return null;
}

TEST(LanguageTest, APairCountsAgainstTheShuffledPairsOfItsLengths) {
  const PermutationNull null = handMadeNull();
  const WordLengths lengths{{2, 2, 5, 5}, {2, 2, 5, 5}};
  // At level 0.25 a pair read against 8 shuffled pairs counts above the
  // second highest of them: 0.70 for two words of 2 letters, 0.20 for two of
  // 5. Pairing 4 alone counts two (0.80 and 0.30), the others none.
  // The real short pairs (0.60, 0.65) outscore every long shuffled pair but
  // not the short ones: they do not count, the long pairs (0.40, 0.25) do.
  EXPECT_DOUBLE_EQ(lengthConditionedLanguagePValue(null, {0.60, 0.65, 0.40, 0.25}, lengths, 0.25),
                   2.0 / 5);
  EXPECT_DOUBLE_EQ(lengthConditionedLanguagePValue(null, {0.60, 0.75, 0.40, 0.25}, lengths, 0.25),
                   1.0 / 5);
  EXPECT_DOUBLE_EQ(lengthConditionedLanguagePValue(null, {0.1, 0.1, 0.1, 0.1}, lengths, 0.25), 1.0);
}

TEST(LanguageTest, TooFewPairsOfTheLengthsTakeThoseOfNearLengthsToo) {
  const PermutationNull null = handMadeNull();
  // Word 3 of the second language has 6 letters: 4 shuffled pairs of 5 and 6
  // letters, 4 of 5 and 5. At level 0.2 a p below it needs 5, so each long
  // pair is read against both groups, 8 pairs, and counts above their
  // highest (0.30); a short pair above the highest of its own 8 (0.80).
  const WordLengths lengths{{2, 2, 5, 5}, {2, 2, 5, 6}};
  EXPECT_DOUBLE_EQ(lengthConditionedLanguagePValue(null, {0.90, 0.10, 0.35, 0.05}, lengths, 0.2),
                   1.0 / 5);
  EXPECT_DOUBLE_EQ(lengthConditionedLanguagePValue(null, {0.79, 0.10, 0.30, 0.31}, lengths, 0.2),
                   1.0 / 5);  // one pair counts, in no pairing any
  // Where all 16 shuffled pairs allow no p below the level, nothing counts.
  EXPECT_DOUBLE_EQ(lengthConditionedLanguagePValue(null, {9, 9, 9, 9}, lengths, 0.05), 1.0);
}

TEST(LanguageTest, NoPairingGivesNoP) {
  EXPECT_TRUE(std::isnan(lengthConditionedLanguagePValue(PermutationNull{}, {}, WordLengths{})));
}

}  // namespace
}  // namespace varlune
