#include "stats/table.h"

#include <algorithm>

namespace varlune {

namespace {

template <typename T>
void zeroAll(std::vector<T>& values) {
  std::fill(values.begin(), values.end(), T{0});
}

}  // namespace

CorrespondenceTable newCorrespondenceTable(int letterCount) {
  CorrespondenceTable table;
  table.letterCount = std::max(letterCount, 0);
  const auto letters = static_cast<std::size_t>(table.letterCount);
  table.pairCounts.assign(letters * letters, 0);
  table.matchScores.assign(letters * letters, 0);
  table.rowTotals.assign(letters, 0);
  table.columnTotals.assign(letters, 0);
  return table;
}

void clearTable(CorrespondenceTable& table) {
  zeroAll(table.pairCounts);
  zeroAll(table.matchScores);
  zeroAll(table.rowTotals);
  zeroAll(table.columnTotals);
  table.grandTotal = 0;
}

void computeTotals(CorrespondenceTable& table) {
  const int letters = table.letterCount;
  zeroAll(table.columnTotals);
  // Row by row, so that the column sums also read the counts in memory order.
  for (int row = 0; row < letters; ++row) {
    const std::uint32_t* counts =
        table.pairCounts.data() + static_cast<std::size_t>(row) * letters;
    std::uint32_t sum = 0;
    for (int column = 0; column < letters; ++column) {
      sum += counts[column];
      table.columnTotals[column] += counts[column];
    }
    table.rowTotals[row] = sum;
  }
  table.grandTotal = 0;
  for (int row = 0; row < letters; ++row) table.grandTotal += table.rowTotals[row];
}

}  // namespace varlune
