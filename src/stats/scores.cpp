#include "stats/scores.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "stats/rounding.h"

namespace varlune {

namespace {

struct PairTotals {
  double grand;   // N
  double row;     // R
  double column;  // C
  std::uint32_t count;  // n
};

double zStatistic(const PairTotals& totals) {
  const double n = totals.count;
  const double expected = (totals.row + totals.column) / (2.0 * totals.grand);
  const double observed = (n / totals.row + n / totals.column) / 2.0;
  // A floor keeps rare and near-certain shares from giving huge statistics.
  const double variance = std::max((1.0 - observed) * observed, 0.16);
  const double standardError =
      std::sqrt((2.0 * variance) / (totals.row + totals.column));
  return (observed - expected) / standardError;
}

// 100 x Phi(z) in whole percent, read at |z| rounded to hundredths and
// capped at 2.5. A hundredths column of 10 reads the next row's first entry.
int normalPercent(double z) {
  const double scaled = std::min(10.0 * std::fabs(z), 25.0);
  const int tenths = static_cast<int>(scaled);
  const long hundredths = roundHalfAway(10.0 * (scaled - tenths));
  const int percent = normalPercentTable[static_cast<std::size_t>(10 * tenths + hundredths)];
  return z < 0.0 ? 100 - percent : percent;
}

std::uint8_t pairScore(const PairTotals& totals) {
  const int percent = normalPercent(zStatistic(totals));
  if (totals.count == 0) return static_cast<std::uint8_t>(percent);
  // Pairs seen only a few times are lowered; a single sighting scores 0.
  const double n = totals.count;
  return static_cast<std::uint8_t>(roundHalfAway((percent / n) * (n - 1.0)));
}

}  // namespace

namespace {

// The cells of rows and columns with counts; with `met`, only those whose
// two letters met in some pair, where `met` holds a count.
void scoreCells(CorrespondenceTable& table, const CorrespondenceTable* met) {
  const int letters = table.letterCount;
  std::vector<int> countedColumns;
  for (int column = 0; column < letters; ++column)
    if (table.columnTotals[column] > 0) countedColumns.push_back(column);
  const double grand = static_cast<double>(table.grandTotal);
  for (int row = 0; row < letters; ++row) {
    if (table.rowTotals[row] == 0) continue;
    const std::size_t rowStart = static_cast<std::size_t>(row) * letters;
    const std::uint32_t* metRow = met != nullptr ? met->pairCounts.data() + rowStart : nullptr;
    for (int column : countedColumns) {
      if (metRow != nullptr && metRow[column] == 0) continue;
      const PairTotals totals{grand, static_cast<double>(table.rowTotals[row]),
                              static_cast<double>(table.columnTotals[column]),
                              table.pairCounts[rowStart + column]};
      table.matchScores[rowStart + column] = pairScore(totals);
    }
  }
}

}  // namespace

void computeMatchScores(CorrespondenceTable& table) { scoreCells(table, nullptr); }

void computeReadableMatchScores(CorrespondenceTable& table, const CorrespondenceTable& met) {
  scoreCells(table, &met);
}

}  // namespace varlune
