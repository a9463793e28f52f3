#include "support/maxima_grid_alignment.h"

#include <algorithm>
#include <cstddef>

#include "support/alignment_reference.h"

namespace varlune::testing {

namespace {

// One search of the trace: its region from startRow and startColumn, and the
// cell it chose.
struct TraceState {
  int startRow = 1;
  int startColumn = 1;
  int bestRow = 0;
  int bestColumn = 0;
  bool matchFound = false;
};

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

// Running maxima from the right along one row of regionMaxima.
void takeMaximaFromTheRight(std::uint16_t* maxima, int columns) {
  std::uint16_t right = maxima[columns];
  for (int j = columns - 1; j >= 1; --j) {
    right = std::max(maxima[j], right);
    maxima[j] = right;
  }
}

// Row n keeps its similarity values: no cell lies below it.
void fillLastRow(MaximaGridWork& work, int rows, int columns) {
  const std::size_t start = cellAt(rows, 0);
  std::uint16_t* chain = work.chainGrid.data() + start;
  std::uint16_t* maxima = work.regionMaxima.data() + start;
  for (int j = 1; j <= columns; ++j)
    maxima[j] = chain[j] = work.similarityGrid[start + j];
  takeMaximaFromTheRight(maxima, columns);
}

// A row above the last, once every row below it is done. Column m keeps its
// similarity value; a qualifying cell gains its best successor when that
// qualifies too.
void fillRowAbove(MaximaGridWork& work, int row, int columns, int minimumMatch) {
  const std::size_t start = cellAt(row, 0);
  const std::uint8_t* similarity = work.similarityGrid.data() + start;
  std::uint16_t* chain = work.chainGrid.data() + start;
  std::uint16_t* maxima = work.regionMaxima.data() + start;
  const std::uint16_t* maximaBelow = maxima + gridSize;
  chain[columns] = similarity[columns];
  for (int j = 1; j < columns; ++j) {
    const int score = similarity[j];
    const int best = maximaBelow[j + 1];
    const bool extends = score >= minimumMatch && best >= minimumMatch;
    chain[j] = static_cast<std::uint16_t>(score + (extends ? best : 0));
  }
  for (int j = 1; j <= columns; ++j) maxima[j] = std::max(chain[j], maximaBelow[j]);
  takeMaximaFromTheRight(maxima, columns);
}

// The first cell, smallest row then smallest column, of the region from
// startRow and startColumn that holds `value`. Rows without it are read in
// full, but a trace never reads a row in two searches, since each search
// starts below the row the one before it chose.
void locateValue(const MaximaGridWork& work, int rows, int columns,
                 std::uint16_t value, TraceState& trace) {
  for (int row = trace.startRow; row <= rows; ++row) {
    for (int column = trace.startColumn; column <= columns; ++column) {
      if (work.chainGrid[cellAt(row, column)] == value) {
        trace.bestRow = row;
        trace.bestColumn = column;
        return;
      }
    }
  }
}

void fillSimilarityGrid(const CorrespondenceTable& table,
                        std::span<const Letter> first,
                        std::span<const Letter> second, MaximaGridWork& work) {
  ensureGrid(work.similarityGrid);
  const int rows = gridLength(first.size());
  const int columns = gridLength(second.size());
  int columnIndexes[gridSize];
  for (int j = 1; j <= columns; ++j) columnIndexes[j] = letterIndex(table, second[j - 1]);
  for (int i = 1; i <= rows; ++i) {
    std::uint8_t* similarity = work.similarityGrid.data() + cellAt(i, 0);
    const int rowIndex = letterIndex(table, first[i - 1]);
    if (rowIndex < 0) {
      std::fill(similarity + 1, similarity + columns + 1, std::uint8_t{0});
      continue;
    }
    const std::uint8_t* scores =
        table.matchScores.data() + static_cast<std::size_t>(rowIndex) * table.letterCount;
    for (int j = 1; j <= columns; ++j)
      similarity[j] = columnIndexes[j] < 0 ? 0 : scores[columnIndexes[j]];
  }
}

// regionMaxima[i, j] is the largest chain value in rows i..n, columns j..m,
// so the best successor of a cell is regionMaxima[i + 1, j + 1], read instead
// of scanning that region. A cell needs only cells below and right of it, so
// filling row by row from the bottom gives the same values as column by
// column from the right, and reads the grids in memory order.
void fillChainGrid(std::span<const Letter> first, std::span<const Letter> second,
                   int minimumMatch, MaximaGridWork& work) {
  ensureGrid(work.chainGrid);
  ensureGrid(work.regionMaxima);
  const int rows = gridLength(first.size());
  const int columns = gridLength(second.size());
  if (rows == 0 || columns == 0) return;
  fillLastRow(work, rows, columns);
  for (int i = rows - 1; i >= 1; --i) fillRowAbove(work, i, columns, minimumMatch);
}

// The region's largest value comes from the maxima that fillChainGrid left;
// only its place is searched for.
void findBestCell(const MaximaGridWork& work, int firstLength,
                  int secondLength, int minimumMatch, TraceState& trace) {
  trace.bestRow = trace.startRow;
  trace.bestColumn = trace.startColumn;
  trace.matchFound = false;
  const int rows = std::min(firstLength, maxWordLetters);
  const int columns = std::min(secondLength, maxWordLetters);
  const bool emptyRegion = trace.startRow < 1 || trace.startColumn < 1 ||
                           trace.startRow > rows || trace.startColumn > columns;
  const bool gridsMissing = work.regionMaxima.size() < gridCells ||
                            work.chainGrid.size() < gridCells ||
                            work.similarityGrid.size() < gridCells;
  if (emptyRegion || gridsMissing) return;
  const std::uint16_t largest =
      work.regionMaxima[cellAt(trace.startRow, trace.startColumn)];
  locateValue(work, rows, columns, largest, trace);
  // The similarity grid holds the match score of the chosen letter pair.
  trace.matchFound =
      work.similarityGrid[cellAt(trace.bestRow, trace.bestColumn)] >= minimumMatch;
}

// The strings are built around the matched cells by the program's own
// alignmentOfCells.
void alignWords(const MaximaGridWork& work, std::span<const Letter> first,
                std::span<const Letter> second, int minimumMatch,
                Alignment& alignment) {
  const int rows = gridLength(first.size());
  const int columns = gridLength(second.size());
  std::vector<MatchedCell> cells;
  TraceState trace;
  bool reachedEnd = false;
  do {
    trace.startRow = trace.bestRow + 1;
    trace.startColumn = trace.bestColumn + 1;
    findBestCell(work, rows, columns, minimumMatch, trace);
    if (trace.matchFound)
      cells.push_back({static_cast<std::uint8_t>(trace.bestRow - 1),
                       static_cast<std::uint8_t>(trace.bestColumn - 1)});
    reachedEnd = trace.bestRow == rows || trace.bestColumn == columns;
  } while (trace.matchFound && !reachedEnd);
  const std::uint16_t firstChain =
      cells.empty() ? 0 : work.chainGrid[cellAt(cells[0].row + 1, cells[0].column + 1)];
  alignmentOfCells(first, second, cells, firstChain, alignment);
}

}  // namespace

void maximaGridAlignPair(const CorrespondenceTable& table, std::span<const Letter> first,
                         std::span<const Letter> second, int minimumMatch,
                         MaximaGridWork& work, Alignment& alignment) {
  fillSimilarityGrid(table, first, second, work);
  fillChainGrid(first, second, minimumMatch, work);
  alignWords(work, first, second, minimumMatch, alignment);
}

}  // namespace varlune::testing
