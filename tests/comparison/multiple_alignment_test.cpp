#include "comparison/multiple_alignment.h"

#include <gtest/gtest.h>

#include "comparison/comparison_fixtures.h"

namespace varlune {
namespace {

using Rows = std::vector<std::vector<std::int32_t>>;
constexpr std::int32_t gap = alignmentGap;

// The words' letter counts and, per two words i < j, their distance and
// matched letters.
struct PairAlignments {
  std::vector<std::uint32_t> letters;
  std::vector<std::tuple<std::size_t, std::size_t, double, std::vector<MatchedLetters>>> pairs;
};

SetAlignmentInput inputOf(const PairAlignments& given) {
  SetAlignmentInput input;
  input.letterCounts = given.letters;
  input.distances = unknownItemDistances(given.letters.size());
  input.matches.assign(input.distances.values.size(), {});
  for (const auto& [i, j, distance, matches] : given.pairs) {
    setDistance(input.distances, i, j, distance);
    input.matches[itemPairIndex(given.letters.size(), i, j)] = matches;
  }
  return input;
}

TEST(MultipleAlignment, AWordAloneAndWordsAllMatched) {
  EXPECT_EQ(alignCognateSet(inputOf({{3}, {}})), (Rows{{0, 1, 2}}));
  const std::vector<MatchedLetters> same{{0, 0}, {1, 1}, {2, 2}};
  EXPECT_EQ(alignCognateSet(inputOf({{3, 3, 3}, {{0, 1, 0.1, same}, {0, 2, 0.1, same}, {1, 2, 0.1, same}}})),
            (Rows{{0, 1, 2}, {0, 1, 2}, {0, 1, 2}}));
  EXPECT_TRUE(alignCognateSet(inputOf({{}, {}})).empty());
}

TEST(MultipleAlignment, TwoWordsKeepTheirPairwiseAlignment) {
  // kapu / kemi matched only at k: the first word's letters before the
  // second's, as the pairwise alignment writes them.
  EXPECT_EQ(alignCognateSet(inputOf({{4, 4}, {{0, 1, 0.5, {{0, 0}}}}})),
            (Rows{{0, 1, 2, 3, gap, gap, gap}, {0, gap, gap, gap, 1, 2, 3}}));
}

TEST(MultipleAlignment, AnInsertionOpensAColumnForAll) {
  // abc, abxc and ac: the x gets a column of its own, the c's stand together.
  const Rows rows = alignCognateSet(inputOf({{3, 4, 2},
                                             {{0, 1, 0.1, {{0, 0}, {1, 1}, {2, 3}}},
                                              {0, 2, 0.2, {{0, 0}, {2, 1}}},
                                              {1, 2, 0.3, {{0, 0}, {3, 1}}}}}));
  EXPECT_EQ(rows, (Rows{{0, 1, gap, 2}, {0, 1, 2, 3}, {0, gap, gap, 1}}));
}

TEST(MultipleAlignment, TheMajorityOfPairwiseAlignmentsDecides) {
  // Words 0, 1 and 2 match letter for letter and are joined first. Word 3's
  // one letter is matched to letter 0 of word 0 but to letter 1 of words 1
  // and 2: two votes against one.
  const std::vector<MatchedLetters> same{{0, 0}, {1, 1}};
  const Rows rows = alignCognateSet(inputOf({{2, 2, 2, 1},
                                             {{0, 1, 0.1, same},
                                              {0, 2, 0.1, same},
                                              {1, 2, 0.1, same},
                                              {0, 3, 0.5, {{0, 0}}},
                                              {1, 3, 0.5, {{1, 0}}},
                                              {2, 3, 0.5, {{1, 0}}}}}));
  EXPECT_EQ(rows, (Rows{{0, 1}, {0, 1}, {0, 1}, {gap, 0}}));
}

TEST(MultipleAlignment, EveryLetterOnceInOrderAndNoEmptyColumn) {
  testing::TestRandom random{99};
  auto next = [&random] { return random.next(); };
  for (int round = 0; round < 200; ++round) {
    PairAlignments given;
    const std::size_t words = 1 + next() % 8;
    for (std::size_t w = 0; w < words; ++w) given.letters.push_back(next() % 7);
    for (std::size_t i = 0; i < words; ++i) {
      for (std::size_t j = i + 1; j < words; ++j) {
        // Random matches increasing on both sides.
        std::vector<MatchedLetters> matches;
        std::uint16_t a = 0;
        std::uint16_t b = 0;
        while (a < given.letters[i] && b < given.letters[j]) {
          if (next() % 2 == 0) matches.push_back({a, b});
          a = static_cast<std::uint16_t>(a + 1 + next() % 2);
          b = static_cast<std::uint16_t>(b + 1 + next() % 2);
        }
        given.pairs.emplace_back(i, j, (next() % 5 == 0) ? unknownDistance : (next() % 10) / 10.0,
                                 matches);
      }
    }
    const Rows rows = alignCognateSet(inputOf(given));
    ASSERT_EQ(rows.size(), words);
    const std::size_t width = rows[0].size();
    for (std::size_t w = 0; w < words; ++w) {
      ASSERT_EQ(rows[w].size(), width);
      std::vector<std::int32_t> letters;
      for (std::int32_t cell : rows[w]) if (cell != gap) letters.push_back(cell);
      std::vector<std::int32_t> expected(given.letters[w]);
      for (std::size_t k = 0; k < expected.size(); ++k) expected[k] = static_cast<std::int32_t>(k);
      EXPECT_EQ(letters, expected) << round << " word " << w;
    }
    for (std::size_t c = 0; c < width; ++c) {
      bool any = false;
      for (std::size_t w = 0; w < words; ++w) any = any || rows[w][c] != gap;
      EXPECT_TRUE(any) << round << " column " << c;
    }
  }
}

}  // namespace
}  // namespace varlune
