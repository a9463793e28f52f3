/*
 * Runs alignPair on small examples worked out by hand and compares the chain grid, both gapped
 * strings, the relatedness and the verdict sentence with literal values. Each example's score grid
 * is first written into a correspondence table, because the alignment looks scores up by letter
 * and not by position. The same pair then goes through judgePair, which has to reach the same
 * result. Two further tests cover empty words and the region search that serves as a reference
 * elsewhere.
 */
#include "align/alignment.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "align/verdict.h"
#include "support/alignment_reference.h"

namespace varlune {
namespace {

// Both the letter count and the row stride of matchScores, so the characters of the examples must
// have codes below 128.
constexpr int testLetters = 128;
using Grid = std::vector<std::vector<int>>;

// One letter per character, with the character code as the letter, which is what tableScoring
// indexes by.
std::vector<Letter> letters(std::string_view text) {
  return std::vector<Letter>(text.begin(), text.end());
}

// An aligned string with its gaps shown as dashes.
std::string shown(const std::vector<Letter>& aligned) {
  std::string text;
  for (Letter letter : aligned) text += letter == gapLetter ? '-' : static_cast<char>(letter);
  return text;
}

// A table in which letter i of the first word scores scores[i][j] against
// letter j of the second (the words repeat a letter only where the scores
// agree).
CorrespondenceTable tableScoring(std::string_view first, std::string_view second,
                                 const Grid& scores) {
  // Only pairs of letters from the two words are set; the other entries stay as the new table has
  // them. A repeated letter writes the same entry again and the last score wins, so the two O
  // columns of BODOM must be equal.
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  for (std::size_t i = 0; i < first.size(); ++i)
    for (std::size_t j = 0; j < second.size(); ++j)
      table.matchScores[static_cast<std::size_t>(first[i]) * testLetters +
                        static_cast<unsigned char>(second[j])] =
          static_cast<std::uint8_t>(scores[i][j]);
  return table;
}

// Copies the chain values out of the work space, whose cells count from 1, into a grid that counts
// from 0. It has to run before `work` is used for another pair.
Grid chainGridOf(const AlignmentWork& work, std::size_t rows, std::size_t columns) {
  Grid values(rows, std::vector<int>(columns));
  for (std::size_t i = 1; i <= rows; ++i)
    for (std::size_t j = 1; j <= columns; ++j)
      values[i - 1][j - 1] = chainAt(work, static_cast<int>(i), static_cast<int>(j));
  return values;
}

// One worked case. Grid rows follow the letters of the first word and columns those of the second.
struct Example {
  const char* name;
  std::string_view first;
  std::string_view second;
  int minimumMatch;
  Grid similarity;
  Grid chain;  // empty: equals the similarity grid
  std::string_view alignedFirst;
  std::string_view alignedSecond;
  int relatedness;
  std::string_view verdict;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const Example& e, std::ostream* out) { *out << e.name; }

class WorkedExample : public ::testing::TestWithParam<Example> {};

TEST_P(WorkedExample, ChainsAlignsAndJudges) {
  const Example& e = GetParam();
  const CorrespondenceTable table = tableScoring(e.first, e.second, e.similarity);
  AlignmentWork work = newAlignmentWork();
  Alignment alignment;
  alignPair(table, letters(e.first), letters(e.second), e.minimumMatch, work, alignment);

  // With no chain grid given, no cell may have gained anything from a later match.
  const Grid& chain = e.chain.empty() ? e.similarity : e.chain;
  EXPECT_EQ(chainGridOf(work, e.first.size(), e.second.size()), chain);
  EXPECT_EQ(shown(alignment.alignedFirst), e.alignedFirst);
  EXPECT_EQ(shown(alignment.alignedSecond), e.alignedSecond);
  EXPECT_EQ(relatednessOf(alignment), e.relatedness);
  EXPECT_EQ(verdictSentenceOf(alignment), e.verdict);

  // The helper that the tools call for every pair gives the same judgement.
  PairJudgement judgement;
  // Overwrites the grids in `work`, so the chain values are compared before this call.
  judgePair(table, letters(e.first), letters(e.second), e.minimumMatch, work, judgement);
  EXPECT_EQ(judgement.alignment.alignedFirst, alignment.alignedFirst);
  EXPECT_EQ(judgement.relatedness, e.relatedness);
  EXPECT_EQ(judgement.verdict, e.verdict);
}

// Used at two thresholds. At 50 only the 90 qualifies and nothing below and right of it does, so
// the chain equals the scores. At 0 every cell may match and the diagonal adds up: 45 + 40 = 85,
// 40 + 85 = 125, 90 + 125 = 215.
const Grid kapuKemi{{90, 20, 10, 30}, {10, 40, 20, 30}, {20, 10, 45, 10}, {30, 20, 10, 40}};

// A qualifying cell holds its score plus the largest chain value below and right of it. In
// PotemBodom that runs 90, 75 + 90 = 165, 95 + 165 = 260, 85 + 260 = 345. OneLetterAtThreshold and
// OneLetterMiss fix the limit: 50 matches at a minimum of 50, 49 does not. The names become test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Examples, WorkedExample,
    ::testing::Values(
        Example{"PotemBodom", "POTEM", "BODOM", 50,
                {{85, 10, 20, 10, 5}, {10, 95, 15, 95, 10}, {15, 15, 75, 15, 20},
                 {5, 30, 10, 30, 15}, {10, 10, 20, 10, 90}},
                {{345, 10, 20, 10, 5}, {10, 260, 15, 185, 10}, {15, 15, 165, 15, 20},
                 {5, 30, 10, 30, 15}, {10, 10, 20, 10, 90}},
                "POTE-M", "BOD-OM", 30, "I am 30% sure that they ARE related"},
        Example{"AnaNan", "ANA", "NAN", 50,
                {{10, 90, 10}, {80, 10, 80}, {10, 90, 10}},
                {{10, 170, 10}, {170, 10, 80}, {10, 90, 10}},
                "-ANA", "NAN-", -30, "I am 30% sure that they are NOT related"},
        Example{"KapuKemi", "KAPU", "KEMI", 50, kapuKemi, {}, "KAPU---", "K---EMI", -100,
                "I am 100% sure that they are NOT related"},
        Example{"KapuKemiAtZero", "KAPU", "KEMI", 0, kapuKemi,
                {{215, 105, 50, 30}, {95, 125, 60, 30}, {60, 50, 85, 10}, {30, 20, 10, 40}},
                "KAPU", "KEMI", 15, "I am 15% sure that they ARE related"},
        Example{"OkXu", "OK", "XU", 50, {{20, 30}, {40, 10}}, {}, "OK--", "--XU", -100,
                "I am 100% sure that they are NOT related"},
        Example{"OneLetterMatch", "a", "b", 50, {{99}}, {}, "a", "b", 100,
                "I am 100% sure that they ARE related"},
        Example{"OneLetterAtThreshold", "a", "b", 50, {{50}}, {}, "a", "b", 0,
                "I have no idea whether they are related or not"},
        Example{"OneLetterMiss", "a", "b", 50, {{49}}, {}, "a-", "-b", -100,
                "I am 100% sure that they are NOT related"},
        // Ends on a match in the last row: the rest of the second word trails.
        Example{"EndsInLastRow", "ab", "xyz", 50, {{60, 0, 0}, {0, 70, 0}}, {{130, 0, 0}, {0, 70, 0}},
                "ab-", "xyz", -27, "I am 27% sure that they are NOT related"},
        // Ends on a match in the last column: the rest of the first word trails.
        Example{"EndsInLastColumn", "abc", "xy", 50, {{60, 0}, {0, 70}, {0, 0}},
                {{130, 0}, {0, 70}, {0, 0}}, "abc", "xy-", -27,
                "I am 27% sure that they are NOT related"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlignWords, EmptyWordsFaceOnlyGaps) {
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  // Every pair of letters would match, so gaps can only come from the empty word.
  std::fill(table.matchScores.begin(), table.matchScores.end(), 99);
  struct Case {
    std::string_view first, second, alignedFirst, alignedSecond;
  };
  for (const Case& c : {Case{"", "abc", "---", "abc"}, Case{"abc", "", "abc", "---"},
                        Case{"", "", "", ""}}) {
    AlignmentWork work;  // grows on first use
    // Starts with stale letters, a match and a chain value, so the test fails if alignPair leaves
    // any of them for an empty word.
    Alignment alignment{{'z'}, {'z'}, true, 400};
    alignPair(table, letters(c.first), letters(c.second), 0, work, alignment);
    EXPECT_EQ(shown(alignment.alignedFirst), c.alignedFirst);
    EXPECT_EQ(shown(alignment.alignedSecond), c.alignedSecond);
    EXPECT_FALSE(alignment.matched);
    EXPECT_EQ(relatednessOf(alignment), -100);
  }
}

// The search of the trace that the alignment is checked by.
TEST(RegionSearch, AnEmptyRegionFindsNoMatch) {
  // Cells count from 0 here, so row 2 and column 2 lie just past the grid and a region starting
  // there is empty.
  const testing::CompactGrid grid{2, 2, 2, {99, 99, 99, 99}};
  const std::vector<int> chain = testing::chainByRegionScan(grid, 0);
  ChainMatch found;
  for (ChainMatch from : {ChainMatch{2, 0}, ChainMatch{0, 2}}) {
    EXPECT_FALSE(testing::searchRegion(grid, chain, 0, from, found)) << from.row << ", " << from.column;
  }
  // The region includes its own corner: starting at the last cell, the search still finds that
  // cell.
  ASSERT_TRUE(testing::searchRegion(grid, chain, 0, ChainMatch{1, 1}, found));
  EXPECT_EQ(found.row, 1);
  EXPECT_EQ(found.column, 1);
}

}  // namespace
}  // namespace varlune
