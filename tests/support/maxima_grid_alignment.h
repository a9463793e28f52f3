// The alignment as it was before the compact rows: grids of gridSize
// columns, the best successor of each cell read from a grid of running
// maxima, every search finding its region's largest value there. Kept as
// the baseline the benchmarks measure the alignment against, and a second
// form for the tests to check it by.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "align/alignment.h"
#include "support/alignment_reference.h"

namespace varlune::testing {

// [i * gridSize + j] for positions i, j from 1.
struct MaximaGridWork {
  std::vector<std::uint8_t> similarityGrid;
  std::vector<std::uint16_t> chainGrid;
  std::vector<std::uint16_t> regionMaxima;
};

// Words of at most maxWordLetters letters; the work space grows on first use.
void maximaGridAlignPair(const CorrespondenceTable& table, std::span<const Letter> first,
                         std::span<const Letter> second, int minimumMatch,
                         MaximaGridWork& work, Alignment& alignment);

}  // namespace varlune::testing
