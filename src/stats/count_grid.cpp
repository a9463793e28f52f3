/*
 * Sizes and clears a thread's count grid for reuse, and adds its counts to a table. Clearing
 * visits only the rows and columns in usedIndexes, so counts written outside them would survive
 * into the next pass.
 */
#include "stats/count_grid.h"

#include <algorithm>

namespace varlune {

namespace {

void prepareForLetters(CountGrid& grid, int letterCount, std::span<const Letter> used) {
  const std::size_t oldStride = gridStride(grid);
  // Fails for a grid never prepared, whose stride is 1 and counts empty. With 9 used letters and
  // the sink, 100 cells are cleared, however large the grid.
  if (grid.counts.size() == oldStride * oldStride) {
    for (std::uint32_t row : grid.usedIndexes)
      for (std::uint32_t column : grid.usedIndexes) grid.counts[row * oldStride + column] = 0;
  } else {
    grid.counts.clear();
  }
  grid.letterCount = std::max(letterCount, 0);
  const std::size_t stride = gridStride(grid);
  grid.counts.resize(stride * stride);
  grid.usedIndexes.assign(used.begin(), used.end());
  grid.usedIndexes.push_back(static_cast<std::uint32_t>(grid.letterCount));
}

}  // namespace

void prepareCountGrid(CountGrid& grid, const CorrespondenceTable& table) {
  prepareForLetters(grid, table.letterCount, table.usedLetters);
}

void prepareCountGrid(CountGrid& grid, int letterCount) {
  prepareForLetters(grid, letterCount, newCorrespondenceTable(letterCount).usedLetters);
}

void addGridToTable(const CountGrid& grid, CorrespondenceTable& table) {
  const auto letters = static_cast<std::size_t>(table.letterCount);
  const std::size_t stride = gridStride(grid);
  // The sink's row and column are left out, and table rows are one cell shorter than grid rows.
  for (Letter row : table.usedLetters) {
    const std::uint32_t* from = grid.counts.data() + row * stride;
    std::uint32_t* into = table.pairCounts.data() + row * letters;
    for (Letter column : table.usedLetters) into[column] += from[column];
  }
}

}  // namespace varlune
