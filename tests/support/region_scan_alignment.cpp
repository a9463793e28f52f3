/*
 * Aligns two words the slow and direct way, rescanning the remaining region for each choice
 * instead of keeping running maxima. fillChain gives each letter pair the score of the best chain
 * of matches starting there, and trace then walks from the top left, taking the highest cell of
 * the region still open and writing gaps for the letters it passes over. Positions count from 1 in
 * both steps, so row 0 and column 0 of the grid stay unused.
 */
#include "support/region_scan_alignment.h"

#include <cstddef>

namespace varlune::testing {

namespace {

// Refers to the caller's table and words, which must outlive it.
struct PairGrids {
  const CorrespondenceTable& table;
  const std::vector<Letter>& first;
  const std::vector<Letter>& second;
  int rows;
  int columns;
  int minimumMatch;
};

std::size_t cellAt(int row, int column) {
  return static_cast<std::size_t>(row) * gridSize + column;
}

int similarity(const PairGrids& pair, int row, int column) {
  return matchScore(pair.table, pair.first[row - 1], pair.second[column - 1]);
}

// Gives 0 for an empty region.
int regionMaximum(const std::vector<std::uint16_t>& chain, const PairGrids& pair,
                  int startRow, int startColumn) {
  int best = 0;
  for (int k = startRow; k <= pair.rows; ++k)
    for (int l = startColumn; l <= pair.columns; ++l)
      if (chain[cellAt(k, l)] > best) best = chain[cellAt(k, l)];
  return best;
}

// Cells start as plain similarity scores, and the last row and column keep them. The rest are done
// from the right and from the bottom up, so the region below and to the right is final when a cell
// reads it. With a minimum of 50, a score of 80 before a best of 99 becomes 179, while a score of
// 30 stays 30.
void fillChain(const PairGrids& pair, std::vector<std::uint16_t>& chain) {
  chain.assign(static_cast<std::size_t>(gridSize) * gridSize, 0);
  for (int i = 1; i <= pair.rows; ++i)
    for (int j = 1; j <= pair.columns; ++j)
      chain[cellAt(i, j)] = static_cast<std::uint16_t>(similarity(pair, i, j));
  for (int j = pair.columns - 1; j >= 1; --j) {
    for (int i = pair.rows - 1; i >= 1; --i) {
      if (similarity(pair, i, j) < pair.minimumMatch) continue;
      const int best = regionMaximum(chain, pair, i + 1, j + 1);
      if (best >= pair.minimumMatch) chain[cellAt(i, j)] += best;
    }
  }
}

// The chosen cell starts at 0, 0 so that the first search begins at 1, 1.
struct Search {
  int startRow = 1;
  int startColumn = 1;
  int bestRow = 0;
  int bestColumn = 0;
  bool matchFound = false;
};

void searchRegion(const std::vector<std::uint16_t>& chain, const PairGrids& pair,
                  Search& search) {
  int best = 0;
  search.bestRow = search.startRow;
  search.bestColumn = search.startColumn;
  search.matchFound = false;
  if (search.startRow > pair.rows || search.startColumn > pair.columns) return;
  // Going backwards with >= lets the later visited cell win a tie, which is the smallest row and
  // then the smallest column. If cells 1, 3 and 2, 1 are equal and highest, 1, 3 is chosen.
  for (int k = pair.rows; k >= search.startRow; --k) {
    for (int l = pair.columns; l >= search.startColumn; --l) {
      if (chain[cellAt(k, l)] >= best) {
        best = chain[cellAt(k, l)];
        search.bestRow = k;
        search.bestColumn = l;
      }
    }
  }
  // Judged by the letter pair's own score, not by the chain value.
  search.matchFound =
      similarity(pair, search.bestRow, search.bestColumn) >= pair.minimumMatch;
}

void trace(const std::vector<std::uint16_t>& chain, const PairGrids& pair,
           std::vector<Letter>& alignedFirst, std::vector<Letter>& alignedSecond) {
  alignedFirst.clear();
  alignedSecond.clear();
  Search search;
  bool reachedEnd = false;
  do {
    search.startRow = search.bestRow + 1;
    search.startColumn = search.bestColumn + 1;
    searchRegion(chain, pair, search);
    if (search.matchFound) {
      // Skipped letters of the first word come before those of the second. From 1, 1 to a match at
      // 3, 2 this writes two first letters against gaps, one gap against a second letter, then the
      // matched pair.
      for (int p = search.startRow; p < search.bestRow; ++p) {
        alignedFirst.push_back(pair.first[p - 1]);
        alignedSecond.push_back(gapLetter);
      }
      for (int p = search.startColumn; p < search.bestColumn; ++p) {
        alignedFirst.push_back(gapLetter);
        alignedSecond.push_back(pair.second[p - 1]);
      }
      alignedFirst.push_back(pair.first[search.bestRow - 1]);
      alignedSecond.push_back(pair.second[search.bestColumn - 1]);
    }
    reachedEnd = search.bestRow == pair.rows || search.bestColumn == pair.columns;
  } while (search.matchFound && !reachedEnd);
  // After a match the leftovers begin behind it. After a failed search the start already marks the
  // first letters not yet written, so it stays.
  if (search.matchFound) {
    search.startRow = search.bestRow + 1;
    search.startColumn = search.bestColumn + 1;
  }
  for (int p = search.startRow; p <= pair.rows; ++p) {
    alignedFirst.push_back(pair.first[p - 1]);
    alignedSecond.push_back(gapLetter);
  }
  for (int p = search.startColumn; p <= pair.columns; ++p) {
    alignedFirst.push_back(gapLetter);
    alignedSecond.push_back(pair.second[p - 1]);
  }
}

}  // namespace

// Both words must be shorter than gridSize, or cells would run into the next row or past the grid.
// The chain grid is left in the result beside the aligned words.
void regionScanAlignPair(const CorrespondenceTable& table,
                         const std::vector<Letter>& first,
                         const std::vector<Letter>& second, int minimumMatch,
                         RegionScanAlignment& alignment) {
  const PairGrids pair{table, first, second, static_cast<int>(first.size()),
                       static_cast<int>(second.size()), minimumMatch};
  fillChain(pair, alignment.chainGrid);
  trace(alignment.chainGrid, pair, alignment.alignedFirst, alignment.alignedSecond);
}

}  // namespace varlune::testing
