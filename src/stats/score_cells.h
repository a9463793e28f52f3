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

// What the cells of a row share: the grand total and the row's total.
struct ScoredRow {
  double grand = 0;  // N, > 0
  double row = 0;    // R, > 0
};

// scores[k] = the score of the cell with count counts[k] in a column whose
// total is columnTotals[k] (> 0), for k below `cells`.
void scoreCellRun(const ScoredRow& row, const double* columnTotals,
                  const std::uint32_t* counts, std::size_t cells, std::uint8_t* scores);

// The same, one cell at a time: the plain reference (stats/scores.cpp).
std::uint8_t plainPairScore(double grand, double row, double column, std::uint32_t count);

}  // namespace varlune
