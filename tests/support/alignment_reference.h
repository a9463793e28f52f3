// The alignment in its plain form, what every fast way of aligning is
// checked against: every cell's best successor and every search of the trace
// found by scanning the whole region below and right of it. Slow, but a
// direct reading of the rules.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "align/alignment.h"
#include "align/chain_trace.h"

namespace varlune::testing {

// A grid of match scores, rows and columns from 0, row r from r * stride;
// zero beyond the columns up to the stride. In the compact rows of
// align/chain_kernels.h when the stride is chainRowStride's.
struct CompactGrid {
  int rows = 0;
  int columns = 0;
  std::size_t stride = 0;
  std::vector<std::uint8_t> similarity;

  std::uint8_t score(int r, int c) const;
};

// Scores of few distinct values, so that ties between chains are common;
// now and then a stride wider than it need be.
CompactGrid randomCompactGrid(std::mt19937& random, int rows, int columns);

// rows * columns chain values, row by row: column by column from the right,
// a cell that reaches minimumMatch adding the largest value of the region
// below and right of it when that reaches minimumMatch too.
std::vector<int> chainByRegionScan(const CompactGrid& grid, int minimumMatch);

// One search of the trace: the cell of the largest chain value in the region
// from `from` to the end of both words, ties to the smallest row, then the
// smallest column. True when that cell's score reaches minimumMatch; an
// empty region finds no match.
bool searchRegion(const CompactGrid& grid, const std::vector<int>& chain, int minimumMatch,
                  ChainMatch from, ChainMatch& found);

// The matched cells: a search after each match, from the cell after it,
// until a search finds no match or a match lies in the last row or column.
std::vector<ChainMatch> traceByRegionScan(const CompactGrid& grid,
                                          const std::vector<int>& chain, int minimumMatch);

// The layout of RegionScanAlignment's chain grid: [i * gridSize + j] for
// positions i, j from 1, which holds any pair of words of maxWordLetters.
constexpr int gridSize = maxWordLetters + 1;

struct RegionScanAlignment {
  std::vector<std::uint16_t> chainGrid;  // [i * gridSize + j]
  std::vector<Letter> alignedFirst;
  std::vector<Letter> alignedSecond;
};

// A pair aligned over the table's match scores: its chain values, and the
// aligned strings its matched cells make (before each match the first
// word's skipped letters over gaps, then the second's; after the last, the
// rest of both). Words of at most maxWordLetters.
void regionScanAlignPair(const CorrespondenceTable& table, const std::vector<Letter>& first,
                         const std::vector<Letter>& second, int minimumMatch,
                         RegionScanAlignment& alignment);

}  // namespace varlune::testing
