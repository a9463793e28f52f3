#include "stats/scores.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace varlune {
namespace {

constexpr int testLetters = 128;

std::uint32_t& countOf(CorrespondenceTable& table, Letter row, Letter column) {
  return table.pairCounts[static_cast<std::size_t>(row) * table.letterCount + column];
}

TEST(NormalPercentTable, HoldsThePrintedRows) {
  struct Row {
    int tenths;
    std::array<int, 10> entries;
  };
  const Row rows[] = {
      {0, {50, 50, 51, 51, 52, 52, 52, 53, 53, 54}},
      {5, {69, 69, 70, 70, 71, 71, 71, 72, 72, 72}},
      {10, {84, 84, 85, 85, 85, 85, 86, 86, 86, 86}},
      {19, {97, 97, 97, 97, 97, 97, 97, 98, 98, 98}},
      {25, {99, 99, 99, 99, 99, 99, 99, 99, 100, 100}},
  };
  for (const Row& row : rows)
    for (int b = 0; b < 10; ++b)
      EXPECT_EQ(normalPercentTable[10 * row.tenths + b], row.entries[b])
          << "z = " << row.tenths / 10.0 + b / 100.0;
}

// Rows a and b, columns x and y: the score of a against x under the totals
// that the four counts give.
struct TwoByTwo {
  std::uint32_t ax, ay, bx, by;
  int score;
};

void PrintTo(const TwoByTwo& c, std::ostream* out) {
  *out << c.ax << ' ' << c.ay << ' ' << c.bx << ' ' << c.by;
}

class PairScore : public ::testing::TestWithParam<TwoByTwo> {};

TEST_P(PairScore, FollowsTheStatistic) {
  const TwoByTwo& c = GetParam();
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  countOf(table, 'a', 'x') = c.ax;
  countOf(table, 'a', 'y') = c.ay;
  countOf(table, 'b', 'x') = c.bx;
  countOf(table, 'b', 'y') = c.by;
  computeTotals(table);
  computeMatchScores(table);
  EXPECT_EQ(matchScore(table, 'a', 'x'), c.score);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PairScore,
    ::testing::Values(
        // N = 200, R = 40, C = 30 with n = 12, 6, 2, 1, 0.
        TwoByTwo{12, 28, 18, 142, 90}, TwoByTwo{6, 34, 24, 136, 42},
        TwoByTwo{2, 38, 28, 132, 2}, TwoByTwo{1, 39, 29, 131, 0},
        TwoByTwo{0, 40, 30, 130, 1},
        // N = 1000, R = 100, C = 80, n = 15: the variance floor in use.
        TwoByTwo{15, 85, 65, 835, 91},
        // |z| = 0.996 reads the entry for 1.00: 84 x 8 / 9 rounded.
        TwoByTwo{9, 2, 4, 4, 75},
        // z = -0.998 reads 84 at 1.00, so 100 - 84 with no adjustment.
        TwoByTwo{0, 5, 5, 18, 16},
        // z = -0.2995: column 10 reads 62 at 0.30, not 61 at 0.29.
        TwoByTwo{0, 1, 4, 28, 38}),
    [](const ::testing::TestParamInfo<TwoByTwo>& info) {
      const TwoByTwo& c = info.param;
      return "ax" + std::to_string(c.ax) + "_ay" + std::to_string(c.ay) + "_bx" +
             std::to_string(c.bx) + "_by" + std::to_string(c.by);
    });

TEST(MatchScores, SingleCountScoresItsPairOnlyInCountedRowsAndColumns) {
  for (Letter row : {Letter{'a'}, gapLetter}) {
    CorrespondenceTable table = newCorrespondenceTable(testLetters);
    countOf(table, row, 'e') = 5;
    table.matchScores[static_cast<std::size_t>('q') * testLetters + 'e'] = 77;
    table.matchScores[static_cast<std::size_t>(row) * testLetters + 'q'] = 66;
    computeTotals(table);
    computeMatchScores(table);
    EXPECT_EQ(matchScore(table, row, 'e'), 40) << row;
    EXPECT_EQ(matchScore(table, 'q', 'e'), 77) << "row total 0 keeps its score";
    EXPECT_EQ(matchScore(table, row, 'q'), 66) << "column total 0 keeps its score";
  }
}

TEST(MatchScores, TwoEqualPairsScoreHighAndTheirCrossingsLow) {
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  countOf(table, 'a', 'e') = 5;
  countOf(table, 'm', 'n') = 5;
  computeTotals(table);
  computeMatchScores(table);
  EXPECT_EQ(matchScore(table, 'a', 'e'), 79);
  EXPECT_EQ(matchScore(table, 'm', 'n'), 79);
  EXPECT_EQ(matchScore(table, 'a', 'n'), 1);
  EXPECT_EQ(matchScore(table, 'm', 'e'), 1);
}

}  // namespace
}  // namespace varlune
