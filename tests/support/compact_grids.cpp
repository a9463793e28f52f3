/*
 * Makes random score grids and solves them by exhaustive scanning, first for chain values, then
 * for the matched cells. The vector from chainByRegionScan has no padding, unlike the grid, so the
 * two are indexed differently. traceByRegionScan needs both, made from each other and with the
 * same minimumMatch.
 */
#include "support/compact_grids.h"

#include <algorithm>

#include "align/chain_kernels.h"

namespace varlune::testing {

std::uint8_t CompactGrid::score(int r, int c) const {
  return similarity[static_cast<std::size_t>(r) * stride + static_cast<std::size_t>(c)];
}

CompactGrid randomCompactGrid(std::mt19937& random, int rows, int columns) {
  CompactGrid grid{rows, columns,
                   chainRowStride(columns) + (rows % 3 == 0 ? chainLaneMultiple : 0), {}};
  // Zeroing first matters for the padding, which the loops below never write.
  grid.similarity.assign(chainGridEntries(rows, grid.stride), 0);
  std::uniform_int_distribution<int> score(0, 9);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      grid.similarity[static_cast<std::size_t>(r) * grid.stride + static_cast<std::size_t>(c)] =
          static_cast<std::uint8_t>(score(random) * 11);
  return grid;
}

// Column by column from the right, as the rules have it.
std::vector<int> chainByRegionScan(const CompactGrid& grid, int minimumMatch) {
  std::vector<int> chain(static_cast<std::size_t>(grid.rows * grid.columns));
  auto at = [&](int r, int c) -> int& {
    return chain[static_cast<std::size_t>(r * grid.columns + c)];
  };
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.columns; ++c) at(r, c) = grid.score(r, c);
  for (int c = grid.columns - 2; c >= 0; --c) {
    for (int r = grid.rows - 2; r >= 0; --r) {
      // A cell too weak to match keeps its bare score, so it cannot carry a chain on to cells
      // above and left of it.
      if (grid.score(r, c) < minimumMatch) continue;
      int best = 0;
      for (int k = r + 1; k < grid.rows; ++k)
        for (int l = c + 1; l < grid.columns; ++l) best = std::max(best, at(k, l));
      if (best >= minimumMatch) at(r, c) += best;
    }
  }
  return chain;
}

std::vector<ChainMatch> traceByRegionScan(const CompactGrid& grid,
                                          const std::vector<int>& chain, int minimumMatch) {
  std::vector<ChainMatch> matches;
  ChainMatch from{0, 0};
  while (from.row < grid.rows && from.column < grid.columns) {
    int best = 0;
    ChainMatch chosen = from;
    for (int k = grid.rows - 1; k >= from.row; --k) {
      for (int l = grid.columns - 1; l >= from.column; --l) {
        const int value = chain[static_cast<std::size_t>(k * grid.columns + l)];
        // Values are never negative, so the first cell scanned is taken at once and `chosen` ends
        // on a real maximum, even where everything is 0.
        if (value >= best) {
          best = value;
          chosen = {k, l};
        }
      }
    }
    if (grid.score(chosen.row, chosen.column) < minimumMatch) break;
    matches.push_back(chosen);
    if (chosen.row == grid.rows - 1 || chosen.column == grid.columns - 1) break;
    // The next region starts diagonally past the match, so no row or column is matched twice.
    from = {chosen.row + 1, chosen.column + 1};
  }
  return matches;
}

}  // namespace varlune::testing
