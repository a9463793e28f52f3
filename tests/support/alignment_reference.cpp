/*
 * Aligns a word pair the slow way, through four steps that hand their results on: match scores
 * fill a grid, chainByRegionScan turns the grid into chain values, traceByRegionScan picks matched
 * cells by repeated searchRegion calls, and regionScanAlignPair lays those cells out as two
 * strings of equal length. Random grids can enter at the second step without any words. The chain
 * values and the trace belong together only when both were given the same grid and the same
 * minimumMatch.
 */
#include "support/alignment_reference.h"

#include <algorithm>

#include "align/chain_kernels.h"

namespace varlune::testing {

std::uint8_t CompactGrid::score(int r, int c) const {
  return similarity[static_cast<std::size_t>(r) * stride + static_cast<std::size_t>(c)];
}

CompactGrid randomCompactGrid(std::mt19937& random, int rows, int columns) {
  CompactGrid grid{rows, columns,
                   chainRowStride(columns) + (rows % 3 == 0 ? chainLaneMultiple : 0), {}};
  // Only the first `columns` entries of a row are written below, so the lanes up to the stride
  // keep these zeros.
  grid.similarity.assign(chainGridEntries(rows, grid.stride), 0);
  // Ten values are possible, 0, 11, 22 up to 99, which all fit a byte. The distribution's
  // algorithm is left to the standard library, so one seed may give other grids elsewhere.
  std::uniform_int_distribution<int> score(0, 9);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      grid.similarity[static_cast<std::size_t>(r) * grid.stride + static_cast<std::size_t>(c)] =
          static_cast<std::uint8_t>(score(random) * 11);
  return grid;
}

std::vector<int> chainByRegionScan(const CompactGrid& grid, int minimumMatch) {
  std::vector<int> chain(static_cast<std::size_t>(grid.rows * grid.columns));
  auto at = [&](int r, int c) -> int& {
    return chain[static_cast<std::size_t>(r * grid.columns + c)];
  };
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.columns; ++c) at(r, c) = grid.score(r, c);
  // A cell reads only columns to its right, and those are finished by the time it is reached. The
  // last row and column have nothing below and right of them and keep their plain scores.
  for (int c = grid.columns - 2; c >= 0; --c) {
    for (int r = grid.rows - 2; r >= 0; --r) {
      if (grid.score(r, c) < minimumMatch) continue;
      int best = 0;
      for (int k = r + 1; k < grid.rows; ++k)
        for (int l = c + 1; l < grid.columns; ++l) best = std::max(best, at(k, l));
      // With minimumMatch 50, a cell of 60 whose region holds at most 70 becomes 130; if the
      // region holds at most 40, it stays 60.
      if (best >= minimumMatch) at(r, c) += best;
    }
  }
  return chain;
}

// From the last row and column back, an equal value replacing the one held.
bool searchRegion(const CompactGrid& grid, const std::vector<int>& chain, int minimumMatch,
                  ChainMatch from, ChainMatch& found) {
  found = from;
  if (from.row < 0 || from.column < 0 || from.row >= grid.rows || from.column >= grid.columns)
    return false;
  int best = 0;
  for (int k = grid.rows - 1; k >= from.row; --k) {
    for (int l = grid.columns - 1; l >= from.column; --l) {
      const int value = chain[static_cast<std::size_t>(k * grid.columns + l)];
      // Scanning backwards with >= lets the earliest cell win: of equal values at (2, 1) and (1,
      // 2), the second is met later and replaces the first. As best starts at 0, a region of zeros
      // ends on `from` itself.
      if (value >= best) {
        best = value;
        found = {k, l};
      }
    }
  }
  // The cell's own score decides, not its chain value. The two agree here, since a cell below
  // minimumMatch was never added to.
  return grid.score(found.row, found.column) >= minimumMatch;
}

std::vector<ChainMatch> traceByRegionScan(const CompactGrid& grid,
                                          const std::vector<int>& chain, int minimumMatch) {
  std::vector<ChainMatch> matches;
  ChainMatch match;
  ChainMatch from{0, 0};
  while (searchRegion(grid, chain, minimumMatch, from, match)) {
    matches.push_back(match);
    if (match.row == grid.rows - 1 || match.column == grid.columns - 1) break;
    // Both coordinates grow with each match, so the matches run strictly down and right and the
    // loop must end.
    from = {match.row + 1, match.column + 1};
  }
  return matches;
}

namespace {

CompactGrid gridOfPair(const CorrespondenceTable& table, const std::vector<Letter>& first,
                       const std::vector<Letter>& second) {
  // The stride is the column count itself, with no padding, so scores pushed in reading order land
  // where score() looks for them.
  CompactGrid grid{static_cast<int>(first.size()), static_cast<int>(second.size()),
                   second.size(), {}};
  for (Letter row : first)
    for (Letter column : second) grid.similarity.push_back(matchScore(table, row, column));
  return grid;
}

void appendPosition(RegionScanAlignment& alignment, Letter first, Letter second) {
  alignment.alignedFirst.push_back(first);
  alignment.alignedSecond.push_back(second);
}

// The letters from `row` and from `column` up to the given ends, each over a
// gap: the first word's, then the second's.
void appendSkipped(const std::vector<Letter>& first, const std::vector<Letter>& second, int row,
                   int endRow, int column, int endColumn, RegionScanAlignment& alignment) {
  for (int r = row; r < endRow; ++r) appendPosition(alignment, first[r], gapLetter);
  for (int c = column; c < endColumn; ++c) appendPosition(alignment, gapLetter, second[c]);
}

}  // namespace

void regionScanAlignPair(const CorrespondenceTable& table, const std::vector<Letter>& first,
                         const std::vector<Letter>& second, int minimumMatch,
                         RegionScanAlignment& alignment) {
  const CompactGrid grid = gridOfPair(table, first, second);
  const std::vector<int> chain = chainByRegionScan(grid, minimumMatch);
  // The whole grid is reset, since a longer pair aligned before would otherwise leave values
  // behind. Cell (0, 0) goes to position (1, 1), and row 0 and column 0 stay zero.
  alignment.chainGrid.assign(static_cast<std::size_t>(gridSize) * gridSize, 0);
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.columns; ++c)
      alignment.chainGrid[static_cast<std::size_t>(r + 1) * gridSize + c + 1] =
          static_cast<std::uint16_t>(chain[static_cast<std::size_t>(r * grid.columns + c)]);
  alignment.alignedFirst.clear();
  alignment.alignedSecond.clear();
  int row = 0;
  int column = 0;
  // For words of 3 and 2 letters matched only at (1, 0), this gives first[0] over a gap, then
  // first[1] over second[0]. The call after the loop adds first[2] over a gap and a gap over
  // second[1].
  for (const ChainMatch& match : traceByRegionScan(grid, chain, minimumMatch)) {
    appendSkipped(first, second, row, match.row, column, match.column, alignment);
    appendPosition(alignment, first[match.row], second[match.column]);
    row = match.row + 1;
    column = match.column + 1;
  }
  appendSkipped(first, second, row, grid.rows, column, grid.columns, alignment);
}

}  // namespace varlune::testing
