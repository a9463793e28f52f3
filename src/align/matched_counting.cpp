#include "align/matched_counting.h"

#include <cstddef>
#include <cstdint>

namespace varlune {

namespace {

// One pair's letters and the grid they count into.
struct PairIndexes {
  const Letter* firstLetters = nullptr;
  const Letter* secondLetters = nullptr;
  std::uint32_t* counts = nullptr;
  std::size_t stride = 0;
  std::size_t sink = 0;
  std::size_t gap = 0;

  std::size_t indexOf(Letter letter) const { return letter < sink ? letter : sink; }
  std::size_t first(int i) const { return indexOf(firstLetters[i]); }
  std::size_t second(int j) const { return indexOf(secondLetters[j]); }
  std::uint32_t* row(std::size_t index) const { return counts + index * stride; }
};

// A block of letters against letters, 2 each; a large one by the histogram
// of its second-word letters.
void countCellByCell(const PairIndexes& pair, int firstRow, int endRow, int firstColumn,
                     int endColumn) {
  for (int i = firstRow; i < endRow; ++i) {
    std::uint32_t* row = pair.row(pair.first(i));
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
  constexpr int mostDistinct = 64;
  std::size_t letters[mostDistinct];
  std::uint32_t times[mostDistinct];
  int distinct = 0;
  for (int j = firstColumn; j < endColumn; ++j) {
    const std::size_t letter = pair.second(j);
    int k = 0;
    while (k < distinct && letters[k] != letter) ++k;
    if (k == distinct) {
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
    std::uint32_t* row = pair.row(pair.first(i));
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

[[gnu::noinline]] void countStretch(const PairIndexes& pair, const Stretch& s) {
  const bool noSecond = s.endColumn == s.firstColumn;
  const bool noFirst = s.endRow == s.firstRow;
  for (int i = s.firstRow; i < s.endRow; ++i) {
    std::uint32_t* row = pair.row(pair.first(i));
    row[pair.gap] += 2;
    if (s.matchBefore) row[pair.second(s.firstColumn - 1)] += 1;
    if (noSecond && s.matchAfter) row[pair.second(s.endColumn)] += 1;
  }
  std::uint32_t* gapRow = pair.row(pair.gap);
  for (int j = s.firstColumn; j < s.endColumn; ++j) {
    const std::size_t letter = pair.second(j);
    gapRow[letter] += 2;
    if (s.matchAfter) pair.row(pair.first(s.endRow))[letter] += 1;
    if (noFirst && s.matchBefore) pair.row(pair.first(s.firstRow - 1))[letter] += 1;
  }
  if (!noFirst && !noSecond) countBlock(pair, s.firstRow, s.endRow, s.firstColumn, s.endColumn);
}

}  // namespace

void countMatchedPair(CountGrid& grid, std::span<const Letter> first,
                      std::span<const Letter> second, std::span<const MatchedCell> cells) {
  PairIndexes pair;
  const int rows = static_cast<int>(first.size());
  const int columns = static_cast<int>(second.size());
  pair.firstLetters = first.data();
  pair.secondLetters = second.data();
  pair.counts = grid.counts.data();
  pair.stride = gridStride(grid);
  pair.sink = static_cast<std::size_t>(grid.letterCount);
  pair.gap = gridIndex(grid, gapLetter);
  int row = 0;
  int column = 0;
  for (const MatchedCell& cell : cells) {
    // Most matches follow the one before them straight on the diagonal.
    if (cell.row != row || cell.column != column)
      countStretch(pair, {row, cell.row, column, cell.column, row > 0, true});
    pair.row(pair.first(cell.row))[pair.second(cell.column)] += 2;
    row = cell.row + 1;
    column = cell.column + 1;
  }
  countStretch(pair, {row, rows, column, columns, row > 0, false});
}

}  // namespace varlune
