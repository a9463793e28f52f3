/*
 * Checks the storage of a correspondence table: clearing it, summing its counts into row, column
 * and grand totals, and looking up cells by letter. The tests write counts straight into the cells
 * and then call computeTotals, since the totals do not follow a changed count by themselves.
 * Lookups are tried on both sides of the last code, where a letter without a place must read as 0.
 */
#include "stats/table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace varlune {
namespace {

constexpr int testLetters = 128;

// Cells lie row by row, so in a table of 128 letters a with e is cell 97 x 128 + 101 = 12517.
// Nothing checks the range: both codes must be below letterCount.
std::uint32_t& countOf(CorrespondenceTable& table, Letter row, Letter column) {
  return table.pairCounts[static_cast<std::size_t>(row) * table.letterCount + column];
}

// An empty vector passes too, so this alone does not show that a table kept its size.
template <typename T>
bool allZero(const std::vector<T>& values) {
  return std::all_of(values.begin(), values.end(), [](T value) { return value == 0; });
}

TEST(CorrespondenceTable, ClearingZeroesEveryField) {
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  // A value other than 0 goes into every field first; otherwise a field that clearing missed could
  // pass because it was 0 already.
  std::fill(table.pairCounts.begin(), table.pairCounts.end(), 7);
  std::fill(table.matchScores.begin(), table.matchScores.end(), 7);
  std::fill(table.rowTotals.begin(), table.rowTotals.end(), 7);
  std::fill(table.columnTotals.begin(), table.columnTotals.end(), 7);
  table.grandTotal = 7;

  clearTable(table);

  EXPECT_EQ(table.pairCounts.size(), std::size_t{testLetters * testLetters});
  EXPECT_EQ(table.rowTotals.size(), std::size_t{testLetters});
  EXPECT_TRUE(allZero(table.pairCounts));
  EXPECT_TRUE(allZero(table.matchScores));
  EXPECT_TRUE(allZero(table.rowTotals));
  EXPECT_TRUE(allZero(table.columnTotals));
  EXPECT_EQ(table.grandTotal, 0);
  // Totals computed from the cleared counts must stay 0, which shows that no old count is left to
  // be summed.
  computeTotals(table);
  EXPECT_TRUE(allZero(table.rowTotals));
  EXPECT_TRUE(allZero(table.columnTotals));
  EXPECT_EQ(table.grandTotal, 0);
}

TEST(CorrespondenceTable, TotalsSumRowsAndColumnsAndGrowTheGrandTotal) {
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  countOf(table, 'a', 'e') = 2;
  countOf(table, 'm', 'm') = 1;

  computeTotals(table);
  EXPECT_EQ(table.rowTotals['a'], 2u);
  EXPECT_EQ(table.rowTotals['m'], 1u);
  EXPECT_EQ(table.columnTotals['e'], 2u);
  EXPECT_EQ(table.columnTotals['m'], 1u);
  // The remaining totals are gathered into one sum. They are unsigned and cannot cancel out, so 0
  // here means that no other row or column received anything.
  std::uint32_t otherTotals = 0;
  for (int letter = 0; letter < testLetters; ++letter) {
    if (letter != 'a' && letter != 'm') otherTotals += table.rowTotals[letter];
    if (letter != 'e' && letter != 'm') otherTotals += table.columnTotals[letter];
  }
  EXPECT_EQ(otherTotals, 0u);
  EXPECT_EQ(table.grandTotal, 3);

  // Totals are computed afresh: a second time gives the same totals.
  computeTotals(table);
  EXPECT_EQ(table.rowTotals['a'], 2u);
  EXPECT_EQ(table.columnTotals['e'], 2u);
  EXPECT_EQ(table.grandTotal, 3);
}

TEST(CorrespondenceTable, SpaceCountsEnterTheTotals) {
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  // The gap has a row and a column like any letter, so both counts enter the grand total: 3 + 4 =
  // 7.
  countOf(table, gapLetter, 'y') = 3;
  countOf(table, 'x', gapLetter) = 4;
  computeTotals(table);
  EXPECT_EQ(table.rowTotals[gapLetter], 3u);
  EXPECT_EQ(table.columnTotals[gapLetter], 4u);
  EXPECT_EQ(table.columnTotals['y'], 3u);
  EXPECT_EQ(table.grandTotal, 7);
}

// Lists of a few thousand words pass 65535 in one cell; nothing wraps.
TEST(CorrespondenceTable, TotalsHoldCountsBeyondSixteenBits) {
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  // Kept in sixteen bits, 70000 would become 4464 and the row total 140000 would become 8928.
  countOf(table, 'a', 'e') = 70000;
  countOf(table, 'a', 'f') = 70000;
  computeTotals(table);
  EXPECT_EQ(table.rowTotals['a'], 140000u);
  EXPECT_EQ(table.columnTotals['e'], 70000u);
  EXPECT_EQ(table.grandTotal, 140000);
}

TEST(CorrespondenceTable, LettersWithoutAPlaceAreIndexedNowhere) {
  // With 200 letters the last code is 199, so 200 is the first without a place, and 150 shows that
  // codes beyond ASCII are indexed by their own value.
  CorrespondenceTable table = newCorrespondenceTable(200);
  // The score is set by hand at cell 150 x 200 + 97 and no scoring runs, so the lookup below must
  // return exactly this 60.
  table.matchScores[static_cast<std::size_t>(150) * 200 + 'a'] = 60;
  countOf(table, 150, 'a') = 9;
  struct Case {
    Letter letter;
    int index;
  };
  for (const Case& c : {Case{'a', 'a'}, Case{gapLetter, gapLetter}, Case{150, 150},
                        Case{199, 199}, Case{200, -1}, Case{unknownLetter, -1}})
    EXPECT_EQ(letterIndex(table, c.letter), c.index) << c.letter;
  EXPECT_EQ(matchScore(table, 150, 'a'), 60);
  EXPECT_EQ(pairCount(table, 150, 'a'), 9u);
  // A letter without a place gives 0 as row or as column, so callers need not check codes before a
  // lookup.
  EXPECT_EQ(matchScore(table, 200, 'a'), 0);
  EXPECT_EQ(matchScore(table, 'a', unknownLetter), 0);
  EXPECT_EQ(pairCount(table, unknownLetter, 'a'), 0u);
}

}  // namespace
}  // namespace varlune
