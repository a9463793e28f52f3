// Letter-pair counts as one thread of a pass adds them up: the table's rows
// and columns and one more of each, the sink, which takes every letter
// without a place in the table, so that the inner loops count without a
// test. Only the table's own cells are ever added to a table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "stats/table.h"

namespace varlune {

struct CountGrid {
  int letterCount = 0;  // the table's; the sink is index letterCount
  std::vector<std::uint32_t> counts;  // [row * (letterCount + 1) + column]
  // The indexes whose rows and columns may hold counts: the table's used
  // letters and the sink. Every other cell is zero.
  std::vector<std::uint32_t> usedIndexes;
};

// Sizes the grid for the table and clears it, in time in proportion to the
// letters the grid and the table use.
void prepareCountGrid(CountGrid& grid, const CorrespondenceTable& table);
// The same for a table of `letterCount` letters, every one used.
void prepareCountGrid(CountGrid& grid, int letterCount);

// The grid index of a letter: its code, or the sink.
inline std::size_t gridIndex(const CountGrid& grid, Letter letter) {
  return letter < grid.letterCount ? letter : static_cast<std::size_t>(grid.letterCount);
}
inline std::size_t gridStride(const CountGrid& grid) {
  return static_cast<std::size_t>(grid.letterCount) + 1;
}

// Adds the grid's counts of the table's letters to the table's counts.
// REQUIRES: the grid prepared for the table.
void addGridToTable(const CountGrid& grid, CorrespondenceTable& table);

}  // namespace varlune
