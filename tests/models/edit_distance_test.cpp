/*
 * A table of word pairs checks the edit distance and its normalized form, which divides by the
 * longer word's length: kitten/sitting takes 3 edits over 7 letters.
 */
#include "models/edit_distance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varlune {
namespace {

std::vector<Letter> codes(const std::string& word) { return {word.begin(), word.end()}; }

TEST(EditDistance, FewestSingleLetterEdits) {
  struct Case {
    std::string first;
    std::string second;
    int distance;
    double normalized;
  };
  // Two empty words have distance 0 but normalized 1, and swapping neighbours ("ab", "ba") costs
  // two edits.
  const std::vector<Case> cases = {
      {"kitten", "sitting", 3, 3.0 / 7}, {"water", "water", 0, 0.0}, {"", "abc", 3, 1.0},
      {"abc", "", 3, 1.0},               {"", "", 0, 1.0},            {"ab", "ba", 2, 1.0},
      {"flaw", "lawn", 2, 0.5},          {"a", "b", 1, 1.0},
  };
  // Shared by all calls, so values left by a longer pair must not change a later result.
  std::vector<int> row;
  for (const Case& item : cases) {
    EXPECT_EQ(editDistance(codes(item.first), codes(item.second), row), item.distance)
        << item.first << "/" << item.second;
    EXPECT_DOUBLE_EQ(normalizedEditDistance(codes(item.first), codes(item.second), row),
                     item.normalized);
  }
}

}  // namespace
}  // namespace varlune
