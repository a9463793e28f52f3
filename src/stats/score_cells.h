// The match scores of a run of cells of one table row, built for several
// instruction sets and chosen at run time (stats/simd_dispatch.h): the z
// statistic, the normal table and the lowering of rare pairs, several cells
// a vector. Every operation is one that IEEE arithmetic rounds the same
// way in a vector lane as in a scalar (no fused multiply-add, no
// reciprocal), so every instruction set gives the scalar scores exactly.
#pragma once
#include <cstddef>
#include <cstdint>

namespace varlune {

// The cells to score, side by side: cell k has the count counts[k], in a
// row whose total is rowTotals[k] and a column whose total is
// columnTotals[k] (both > 0), in a table whose grand total is `grand` (> 0).
struct CellsToScore {
  double grand = 0;
  const double* rowTotals = nullptr;
  const double* columnTotals = nullptr;
  const double* counts = nullptr;
  std::size_t cells = 0;
};

// scores[k] = the score of cell k, for every cell.
void scoreCellRun(const CellsToScore& cells, std::uint8_t* scores);

// The same, one cell at a time: the plain reference (stats/scores.cpp).
std::uint8_t plainPairScore(double grand, double row, double column, std::uint32_t count);

}  // namespace varlune
