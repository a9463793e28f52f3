#include "stats/count_grid.h"

#include <algorithm>

namespace varlune {

void prepareCountGrid(CountGrid& grid, int letterCount) {
  grid.letterCount = std::max(letterCount, 0);
  const std::size_t stride = gridStride(grid);
  grid.counts.assign(stride * stride, 0);
}

void addGridToTable(const CountGrid& grid, CorrespondenceTable& table) {
  const auto letters = static_cast<std::size_t>(table.letterCount);
  const std::size_t stride = gridStride(grid);
  for (std::size_t row = 0; row < letters; ++row) {
    const std::uint32_t* from = grid.counts.data() + row * stride;
    std::uint32_t* into = table.pairCounts.data() + row * letters;
    for (std::size_t column = 0; column < letters; ++column) into[column] += from[column];
  }
}

}  // namespace varlune
