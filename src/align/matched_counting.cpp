/*
 * Adds one word pair's letter counts to a grid from its matched cells alone. The counter is first
 * pointed at the words and the grid's counts; each match then has the letters skipped before it
 * counted and moves the counter just past itself, and a last call counts what remains. Matches
 * must come in increasing order, because each stretch starts where the counter stands.
 */
#include "align/matched_counting.h"

#include <cstddef>
#include <cstdint>

namespace varlune {

namespace {

using PairIndexes = MatchCounter;

// A block of letters against letters, 2 each; a large one by the histogram
// of its second-word letters.
void countCellByCell(const PairIndexes& pair, int firstRow, int endRow, int firstColumn,
                     int endColumn) {
  for (int i = firstRow; i < endRow; ++i) {
    std::uint32_t* row = pair.countsOf(pair.first(i));
    for (int j = firstColumn; j < endColumn; ++j) row[pair.second(j)] += 2;
  }
}

void countBlock(const PairIndexes& pair, int firstRow, int endRow, int firstColumn,
                int endColumn) {
  constexpr int smallBlock = 64;
  if ((endRow - firstRow) * (endColumn - firstColumn) <= smallBlock) {
    countCellByCell(pair, firstRow, endRow, firstColumn, endColumn);
    return;
  }
  // Tallying the columns once lets each row add one sum per distinct letter: 10 rows by 20 columns
  // with 6 distinct letters take 60 additions to the grid, not 200.
  constexpr int mostDistinct = 64;
  std::size_t letters[mostDistinct];
  std::uint32_t times[mostDistinct];
  int distinct = 0;
  for (int j = firstColumn; j < endColumn; ++j) {
    const std::size_t letter = pair.second(j);
    int k = 0;
    while (k < distinct && letters[k] != letter) ++k;
    if (k == distinct) {
      // The grid is still untouched here, so starting over cell by cell counts nothing twice.
      if (distinct == mostDistinct) {
        countCellByCell(pair, firstRow, endRow, firstColumn, endColumn);
        return;
      }
      letters[distinct] = letter;
      times[distinct++] = 0;
    }
    times[k] += 2;
  }
  for (int i = firstRow; i < endRow; ++i) {
    std::uint32_t* row = pair.countsOf(pair.first(i));
    for (int k = 0; k < distinct; ++k) row[letters[k]] += times[k];
  }
}

// The stretch of first-word rows firstRow..endRow - 1 and second-word
// columns firstColumn..endColumn - 1 between the match before it (at
// firstRow - 1, firstColumn - 1) and the match after it (at endRow,
// endColumn), where there is one.
struct Stretch {
  int firstRow;
  int endRow;
  int firstColumn;
  int endColumn;
  bool matchBefore;
  bool matchAfter;
};

void countStretch(const PairIndexes& pair, const Stretch& s) {
  const bool noSecond = s.endColumn == s.firstColumn;
  const bool noFirst = s.endRow == s.firstRow;
  for (int i = s.firstRow; i < s.endRow; ++i) {
    std::uint32_t* row = pair.countsOf(pair.first(i));
    row[pair.gap] += 2;
    // The flag also guards the index: with no match before, firstColumn - 1 would be -1.
    if (s.matchBefore) row[pair.second(s.firstColumn - 1)] += 1;
    if (noSecond && s.matchAfter) row[pair.second(s.endColumn)] += 1;
  }
  std::uint32_t* gapRow = pair.countsOf(pair.gap);
  // Between matches (0, 0) and (1, 3) no row is skipped, so columns 1 and 2 each add 2 to the
  // gap's row, 1 to the row of first(1) and 1 to that of first(0).
  for (int j = s.firstColumn; j < s.endColumn; ++j) {
    const std::size_t letter = pair.second(j);
    gapRow[letter] += 2;
    if (s.matchAfter) pair.countsOf(pair.first(s.endRow))[letter] += 1;
    if (noFirst && s.matchBefore) pair.countsOf(pair.first(s.firstRow - 1))[letter] += 1;
  }
  if (!noFirst && !noSecond) countBlock(pair, s.firstRow, s.endRow, s.firstColumn, s.endColumn);
}

}  // namespace

void startCounting(CountGrid& grid, std::span<const Letter> first, std::span<const Letter> second,
                   MatchCounter& counter) {
  // The counter keeps bare pointers, so the words and the grid's counts must stay in place until
  // finishCounting.
  counter.firstLetters = first.data();
  counter.secondLetters = second.data();
  counter.rows = static_cast<int>(first.size());
  counter.columns = static_cast<int>(second.size());
  counter.counts = grid.counts.data();
  counter.stride = gridStride(grid);
  // Letter codes of letterCount or more all share this one index, through indexOf.
  counter.sink = static_cast<std::size_t>(grid.letterCount);
  counter.gap = gridIndex(grid, gapLetter);
  counter.row = 0;
  counter.column = 0;
}

void countStretchBefore(MatchCounter& counter, int matchRow, int matchColumn) {
  // counter.row is 0 until the first match and at least 1 after it, so it tells whether a match
  // stands before the stretch.
  countStretch(counter, {counter.row, matchRow, counter.column, matchColumn, counter.row > 0, true});
}

void finishCounting(MatchCounter& counter) {
  // The ends are the words' lengths here, so matchAfter must be false to keep countStretch from
  // reading past them.
  countStretch(counter,
               {counter.row, counter.rows, counter.column, counter.columns, counter.row > 0, false});
}

void countMatchedPair(CountGrid& grid, std::span<const Letter> first,
                      std::span<const Letter> second, std::span<const MatchedCell> cells) {
  MatchCounter counter;
  startCounting(grid, first, second, counter);
  for (const MatchedCell& cell : cells) countMatch(counter, cell.row, cell.column);
  finishCounting(counter);
}

}  // namespace varlune
