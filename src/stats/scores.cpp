#include "stats/scores.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "stats/rounding.h"
#include "stats/score_cells.h"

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

std::uint8_t plainPairScore(double grand, double row, double column, std::uint32_t count) {
  return pairScore({grand, row, column, count});
}

namespace {

// The cells of rows and columns with counts; with `met`, only those whose
// two letters met in some pair, where `met` holds a count.
// A row's cells to score are gathered (their columns' totals and their
// counts side by side), scored a vector at a time and put back.
void scoreCells(CorrespondenceTable& table, const CorrespondenceTable* met) {
  const auto letters = static_cast<std::size_t>(table.letterCount);
  Letter countedColumns[maxLetterCodes];
  int columns = 0;
  for (Letter column : table.usedLetters)
    if (table.columnTotals[column] > 0) countedColumns[columns++] = column;
  Letter cellColumns[maxLetterCodes];
  double columnTotals[maxLetterCodes];
  std::uint32_t counts[maxLetterCodes];
  std::uint8_t scores[maxLetterCodes];
  const double grand = static_cast<double>(table.grandTotal);
  for (Letter row : table.usedLetters) {
    if (table.rowTotals[row] == 0) continue;
    const std::size_t rowStart = row * letters;
    const std::uint32_t* metRow = met != nullptr ? met->pairCounts.data() + rowStart : nullptr;
    std::size_t cells = 0;
    for (int c = 0; c < columns; ++c) {
      const Letter column = countedColumns[c];
      if (metRow != nullptr && metRow[column] == 0) continue;
      cellColumns[cells] = column;
      columnTotals[cells] = static_cast<double>(table.columnTotals[column]);
      counts[cells++] = table.pairCounts[rowStart + column];
    }
    scoreCellRun({grand, static_cast<double>(table.rowTotals[row])}, columnTotals, counts, cells,
                 scores);
    for (std::size_t k = 0; k < cells; ++k) table.matchScores[rowStart + cellColumns[k]] = scores[k];
  }
}

}  // namespace

void computeMatchScores(CorrespondenceTable& table) { scoreCells(table, nullptr); }

void computeReadableMatchScores(CorrespondenceTable& table, const CorrespondenceTable& met) {
  scoreCells(table, &met);
}

}  // namespace varlune
