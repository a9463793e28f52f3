#include "stats/scores.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <random>
#include <vector>

#include "stats/rounding.h"
#include "stats/score_cells.h"
#include "support/simd_targets.h"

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

// The inline rounding gives what the library's rounding gives: at halves,
// on either side of them, far from them, and for large and negative values.
TEST(RoundHalfAway, EqualsTheLibrarysRounding) {
  std::mt19937_64 random(9);
  std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, 0.49999999999999994,
                                -0.49999999999999994, 4503599627370495.5, 1e15 + 0.5};
  for (int k = -400; k <= 400; ++k) {
    const double half = k + 0.5;
    values.push_back(half);
    values.push_back(std::nextafter(half, 0.0));
    values.push_back(std::nextafter(half, 1e300));
    values.push_back(k / 8.0);
  }
  std::uniform_real_distribution<double> any(-1e6, 1e6);
  for (int k = 0; k < 100000; ++k) values.push_back(any(random));
  for (double x : values) EXPECT_EQ(roundHalfAway(x), std::lround(x)) << std::hexfloat << x;
}

// Scored in the readable cells alone, a table gives those cells the scores
// of the whole scoring, and leaves the others as they were.
TEST(MatchScores, ReadableCellsScoreAsTheWholeTableDoes) {
  std::mt19937 random(31);
  std::uniform_int_distribution<int> count(0, 9);
  std::uniform_int_distribution<int> letter('a', 'z');
  for (int round = 0; round < 50; ++round) {
    CorrespondenceTable met = newCorrespondenceTable(testLetters);
    CorrespondenceTable table = newCorrespondenceTable(testLetters);
    for (int k = 0; k < 200; ++k) {
      const auto row = static_cast<Letter>(letter(random));
      const auto column = static_cast<Letter>(letter(random));
      const std::uint32_t n = static_cast<std::uint32_t>(count(random));
      countOf(met, row, column) += n;
      countOf(table, row, column) += n + static_cast<std::uint32_t>(count(random));
      countOf(table, gapLetter, column) += 1;
    }
    computeTotals(table);
    CorrespondenceTable whole = table;
    computeMatchScores(whole);
    for (std::uint8_t& s : table.matchScores) s = 123;
    computeReadableMatchScores(table, met);
    for (std::size_t cell = 0; cell < table.matchScores.size(); ++cell) {
      if (met.pairCounts[cell] > 0) {
        ASSERT_EQ(table.matchScores[cell], whole.matchScores[cell]) << cell;
      } else {
        ASSERT_EQ(table.matchScores[cell], 123) << cell;
      }
    }
  }
}

// The vector scoring of a run of cells gives every cell the plain score, on
// every instruction set: runs of every length up to a few vectors (so every
// tail), counts of 0 and counts as large as the totals, small and large
// totals.
TEST(ScoreCellRun, EqualsThePlainScoreOnEveryInstructionSet) {
  testing::onEveryInstructionSet([] {
    std::mt19937_64 random(77);
    for (int round = 0; round < 4000; ++round) {
      const double scale = std::pow(10.0, static_cast<double>(random() % 10));
      const auto grand = 1.0 + static_cast<double>(random() % static_cast<std::uint64_t>(scale * 50));
      const auto row = 1.0 + static_cast<double>(random() % static_cast<std::uint64_t>(grand));
      const std::size_t cells = static_cast<std::size_t>(random() % 14);
      std::vector<double> columns(cells);
      std::vector<std::uint32_t> counts(cells);
      std::vector<double> rows(cells, row);
      std::vector<double> countsAsDoubles(cells);
      for (std::size_t k = 0; k < cells; ++k) {
        columns[k] = 1.0 + static_cast<double>(random() % static_cast<std::uint64_t>(grand));
        const auto most = static_cast<std::uint64_t>(std::min(row, columns[k]));
        switch (random() % 4) {
          case 0: counts[k] = 0; break;
          case 1: counts[k] = static_cast<std::uint32_t>(most); break;
          default: counts[k] = static_cast<std::uint32_t>(random() % (most + 1));
        }
      }
      for (std::size_t k = 0; k < cells; ++k) countsAsDoubles[k] = counts[k];
      std::vector<std::uint8_t> scores(cells, 255);
      scoreCellRun({grand, rows.data(), columns.data(), countsAsDoubles.data(), cells},
                   scores.data());
      for (std::size_t k = 0; k < cells; ++k)
        ASSERT_EQ(scores[k], plainPairScore(grand, row, columns[k], counts[k]))
            << "N " << grand << " R " << row << " C " << columns[k] << " n " << counts[k];
    }
  });
}

// A whole table scored on each instruction set: every counted cell gets
// the plain score of its totals.
TEST(MatchScores, EveryCountedCellHasThePlainScoreOnEveryInstructionSet) {
  testing::onEveryInstructionSet([] {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> count(0, 30);
    std::uniform_int_distribution<int> letter(0, testLetters - 1);
    for (int round = 0; round < 40; ++round) {
      CorrespondenceTable table = newCorrespondenceTable(testLetters);
      for (int k = 0; k < 300; ++k)
        countOf(table, static_cast<Letter>(letter(random)), static_cast<Letter>(letter(random))) +=
            static_cast<std::uint32_t>(count(random));
      computeTotals(table);
      computeMatchScores(table);
      for (int r = 0; r < testLetters; ++r) {
        for (int c = 0; c < testLetters; ++c) {
          if (table.rowTotals[r] == 0 || table.columnTotals[c] == 0) continue;
          ASSERT_EQ(table.matchScores[r * testLetters + c],
                    plainPairScore(static_cast<double>(table.grandTotal), table.rowTotals[r],
                                   table.columnTotals[c], countOf(table, r, c)));
        }
      }
    }
  });
}

}  // namespace
}  // namespace varlune
