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
// The cells to score are gathered (their totals and counts side by side),
// a batch at a time, scored a vector at a time and put back.
constexpr std::size_t cellsPerBatch = 1024;

struct ScoreBatch {
  CorrespondenceTable* table = nullptr;
  double rowTotals[cellsPerBatch];
  double columnTotals[cellsPerBatch];
  double counts[cellsPerBatch];
  std::uint32_t places[cellsPerBatch];
  std::uint8_t scores[cellsPerBatch];
  std::size_t cells = 0;
};

void scoreBatch(ScoreBatch& batch) {
  scoreCellRun({static_cast<double>(batch.table->grandTotal), batch.rowTotals,
                batch.columnTotals, batch.counts, batch.cells},
               batch.scores);
  for (std::size_t k = 0; k < batch.cells; ++k)
    batch.table->matchScores[batch.places[k]] = batch.scores[k];
  batch.cells = 0;
}

// Every cell of a row is written into the batch, and kept (counted in)
// only where it is to be scored, so that the test takes no branch.
void scoreCells(CorrespondenceTable& table, const CorrespondenceTable* met) {
  const auto letters = static_cast<std::size_t>(table.letterCount);
  Letter countedColumns[maxLetterCodes];
  double countedTotals[maxLetterCodes];
  std::size_t columns = 0;
  for (Letter column : table.usedLetters) {
    if (table.columnTotals[column] == 0) continue;
    countedTotals[columns] = static_cast<double>(table.columnTotals[column]);
    countedColumns[columns++] = column;
  }
  ScoreBatch batch;
  batch.table = &table;
  for (Letter row : table.usedLetters) {
    if (table.rowTotals[row] == 0) continue;
    const std::size_t rowStart = row * letters;
    const std::uint32_t* counts = table.pairCounts.data() + rowStart;
    const std::uint32_t* metRow = met != nullptr ? met->pairCounts.data() + rowStart : counts;
    const bool everyCell = met == nullptr;
    const auto rowTotal = static_cast<double>(table.rowTotals[row]);
    for (std::size_t c = 0; c < columns;) {
      if (batch.cells == cellsPerBatch) scoreBatch(batch);
      const std::size_t end = std::min(columns, c + (cellsPerBatch - batch.cells));
      for (; c < end; ++c) {
        const Letter column = countedColumns[c];
        const std::size_t k = batch.cells;
        batch.rowTotals[k] = rowTotal;
        batch.columnTotals[k] = countedTotals[c];
        batch.counts[k] = static_cast<double>(counts[column]);
        batch.places[k] = static_cast<std::uint32_t>(rowStart + column);
        batch.cells += static_cast<std::size_t>(everyCell || metRow[column] != 0);
      }
    }
  }
  if (batch.cells > 0) scoreBatch(batch);
}

}  // namespace

void computeMatchScores(CorrespondenceTable& table) { scoreCells(table, nullptr); }

void computeReadableMatchScores(CorrespondenceTable& table, const CorrespondenceTable& met) {
  scoreCells(table, &met);
}

}  // namespace varlune
