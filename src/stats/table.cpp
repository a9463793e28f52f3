#include "stats/table.h"

#include <algorithm>

namespace varlune {

namespace {

// Zeroes the used rows and columns of the counts, scores and totals.
void clearUsed(CorrespondenceTable& table) {
  const auto letters = static_cast<std::size_t>(table.letterCount);
  for (Letter row : table.usedLetters) {
    const std::size_t start = row * letters;
    for (Letter column : table.usedLetters) {
      table.pairCounts[start + column] = 0;
      table.matchScores[start + column] = 0;
    }
    table.rowTotals[row] = 0;
    table.columnTotals[row] = 0;
  }
  table.grandTotal = 0;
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
  table.usedLetters.resize(letters);
  for (std::size_t code = 0; code < letters; ++code)
    table.usedLetters[code] = static_cast<Letter>(code);
  return table;
}

// Every cell outside the used rows and columns is zero already; once those
// are zeroed too, the vectors may take another size (what they gain is
// zero) and the codes another stride.
void prepareTable(CorrespondenceTable& table, int letterCount, std::span<const Letter> used) {
  if (table.pairCounts.size() == table.matchScores.size() &&
      table.pairCounts.size() == static_cast<std::size_t>(table.letterCount) * table.letterCount)
    clearUsed(table);
  else
    table = CorrespondenceTable{};
  table.letterCount = std::max(letterCount, 0);
  const auto letters = static_cast<std::size_t>(table.letterCount);
  table.pairCounts.resize(letters * letters);
  table.matchScores.resize(letters * letters);
  table.rowTotals.resize(letters);
  table.columnTotals.resize(letters);
  table.usedLetters.assign(used.begin(), used.end());
}

void clearTable(CorrespondenceTable& table) { clearUsed(table); }

void computeTotals(CorrespondenceTable& table) {
  const auto letters = static_cast<std::size_t>(table.letterCount);
  for (Letter column : table.usedLetters) table.columnTotals[column] = 0;
  // Row by row, so that the column sums also read the counts in memory order.
  table.grandTotal = 0;
  for (Letter row : table.usedLetters) {
    const std::uint32_t* counts = table.pairCounts.data() + row * letters;
    std::uint32_t sum = 0;
    for (Letter column : table.usedLetters) {
      sum += counts[column];
      table.columnTotals[column] += counts[column];
    }
    table.rowTotals[row] = sum;
    table.grandTotal += sum;
  }
}

}  // namespace varlune
