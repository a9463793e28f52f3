// Similarity grids in the compact rows of align/chain_kernels.h, and their
// chain values and trace by the plain reading of the rules: every region
// scanned cell by cell. What the fast kernels are checked against.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "align/chain_trace.h"

namespace varlune::testing {

// Rows and columns from 0; zero beyond the columns up to the stride.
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

// rows * columns chain values, row by row.
std::vector<int> chainByRegionScan(const CompactGrid& grid, int minimumMatch);

// The matched cells: each search scans its region from the last row and
// column back, an equal value replacing the one held.
std::vector<ChainMatch> traceByRegionScan(const CompactGrid& grid,
                                          const std::vector<int>& chain, int minimumMatch);

}  // namespace varlune::testing
