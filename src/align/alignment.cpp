#include "align/alignment.h"

#include <algorithm>
#include <cstddef>

namespace varlune {

namespace {

constexpr std::size_t gridCells = static_cast<std::size_t>(gridSize) * gridSize;

std::size_t cellAt(int row, int column) {
  return static_cast<std::size_t>(row) * gridSize + column;
}

// The part of a word that the grids can hold; letters beyond it can only
// face gaps.
int gridLength(std::size_t wordLength) {
  return static_cast<int>(std::min<std::size_t>(wordLength, maxWordLetters));
}

template <typename T>
void ensureGrid(std::vector<T>& grid) {
  if (grid.size() < gridCells) grid.resize(gridCells, 0);
}

// The first cell, smallest row then smallest column, of the region from
// startRow and startColumn that holds `value`. Rows without it are read in
// full, but a trace never reads a row in two searches, since each search
// starts below the row the one before it chose.
void locateValue(const CorrespondenceTable& table, int rows, int columns,
                 std::uint16_t value, TraceState& trace) {
  for (int row = trace.startRow; row <= rows; ++row) {
    for (int column = trace.startColumn; column <= columns; ++column) {
      if (table.chainGrid[cellAt(row, column)] == value) {
        trace.bestRow = row;
        trace.bestColumn = column;
        return;
      }
    }
  }
}

void appendPair(std::vector<Letter>& alignedFirst, std::vector<Letter>& alignedSecond,
                Letter firstLetter, Letter secondLetter) {
  alignedFirst.push_back(firstLetter);
  alignedSecond.push_back(secondLetter);
}

// The letters that the match at bestRow, bestColumn skips, first word first,
// each against a gap, then the matched pair.
void appendMatch(const TraceState& trace, const std::vector<Letter>& first,
                 const std::vector<Letter>& second, std::vector<Letter>& alignedFirst,
                 std::vector<Letter>& alignedSecond) {
  for (int p = trace.startRow; p < trace.bestRow; ++p)
    appendPair(alignedFirst, alignedSecond, first[p - 1], gapLetter);
  for (int p = trace.startColumn; p < trace.bestColumn; ++p)
    appendPair(alignedFirst, alignedSecond, gapLetter, second[p - 1]);
  appendPair(alignedFirst, alignedSecond, first[trace.bestRow - 1],
             second[trace.bestColumn - 1]);
}

void appendTails(const TraceState& trace, const std::vector<Letter>& first,
                 const std::vector<Letter>& second, std::vector<Letter>& alignedFirst,
                 std::vector<Letter>& alignedSecond) {
  for (std::size_t p = trace.startRow; p <= first.size(); ++p)
    appendPair(alignedFirst, alignedSecond, first[p - 1], gapLetter);
  for (std::size_t p = trace.startColumn; p <= second.size(); ++p)
    appendPair(alignedFirst, alignedSecond, gapLetter, second[p - 1]);
}

}  // namespace

void fillSimilarityGrid(CorrespondenceTable& table,
                        const std::vector<Letter>& first,
                        const std::vector<Letter>& second) {
  ensureGrid(table.similarityGrid);
  const int rows = gridLength(first.size());
  const int columns = gridLength(second.size());
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= columns; ++j)
      table.similarityGrid[cellAt(i, j)] = matchScore(table, first[i - 1], second[j - 1]);
}

// regionMaxima[i, j] is the largest chain value in rows i..n, columns j..m,
// so the best successor of a cell is regionMaxima[i + 1, j + 1], read instead
// of scanning that region.
void fillChainGrid(CorrespondenceTable& table, const std::vector<Letter>& first,
                   const std::vector<Letter>& second, int minimumMatch) {
  ensureGrid(table.chainGrid);
  ensureGrid(table.regionMaxima);
  const int rows = gridLength(first.size());
  const int columns = gridLength(second.size());
  for (int j = columns; j >= 1; --j) {
    for (int i = rows; i >= 1; --i) {
      const std::size_t cell = cellAt(i, j);
      int chain = table.similarityGrid[cell];
      if (i < rows && j < columns && chain >= minimumMatch) {
        const int best = table.regionMaxima[cellAt(i + 1, j + 1)];
        if (best >= minimumMatch) chain += best;
      }
      table.chainGrid[cell] = static_cast<std::uint16_t>(chain);
      std::uint16_t regionMaximum = table.chainGrid[cell];
      if (i < rows) regionMaximum = std::max(regionMaximum, table.regionMaxima[cell + gridSize]);
      if (j < columns) regionMaximum = std::max(regionMaximum, table.regionMaxima[cell + 1]);
      table.regionMaxima[cell] = regionMaximum;
    }
  }
}

void findBestCell(const CorrespondenceTable& table, int firstLength,
                  int secondLength, int minimumMatch, TraceState& trace) {
  trace.bestRow = trace.startRow;
  trace.bestColumn = trace.startColumn;
  trace.matchFound = false;
  const int rows = std::min(firstLength, maxWordLetters);
  const int columns = std::min(secondLength, maxWordLetters);
  const bool emptyRegion = trace.startRow < 1 || trace.startColumn < 1 ||
                           trace.startRow > rows || trace.startColumn > columns;
  if (emptyRegion || table.regionMaxima.size() < gridCells) return;
  const std::uint16_t largest =
      table.regionMaxima[cellAt(trace.startRow, trace.startColumn)];
  locateValue(table, rows, columns, largest, trace);
  // The similarity grid holds the match score of the chosen letter pair.
  trace.matchFound =
      table.similarityGrid[cellAt(trace.bestRow, trace.bestColumn)] >= minimumMatch;
}

void alignWords(const CorrespondenceTable& table,
                const std::vector<Letter>& first,
                const std::vector<Letter>& second, int minimumMatch,
                std::vector<Letter>& alignedFirst,
                std::vector<Letter>& alignedSecond) {
  alignedFirst.clear();
  alignedSecond.clear();
  const int rows = gridLength(first.size());
  const int columns = gridLength(second.size());
  TraceState trace;
  do {
    trace.startRow = trace.bestRow + 1;
    trace.startColumn = trace.bestColumn + 1;
    findBestCell(table, rows, columns, minimumMatch, trace);
    if (trace.matchFound)
      appendMatch(trace, first, second, alignedFirst, alignedSecond);
    trace.reachedEnd = trace.bestRow == rows || trace.bestColumn == columns;
  } while (trace.matchFound && !trace.reachedEnd);
  if (trace.matchFound) {
    trace.startRow = trace.bestRow + 1;
    trace.startColumn = trace.bestColumn + 1;
  }
  appendTails(trace, first, second, alignedFirst, alignedSecond);
}

void alignPair(CorrespondenceTable& table, const std::vector<Letter>& first,
               const std::vector<Letter>& second, int minimumMatch,
               std::vector<Letter>& alignedFirst,
               std::vector<Letter>& alignedSecond) {
  fillSimilarityGrid(table, first, second);
  fillChainGrid(table, first, second, minimumMatch);
  alignWords(table, first, second, minimumMatch, alignedFirst, alignedSecond);
}

}  // namespace varlune
