// The alignment in its plain form: every cell's best successor and every
// search of the trace found by scanning the whole region below and right of
// it. Slow, but a direct reading of the rules; the fast alignment must give
// the same chain values and the same aligned strings.
#pragma once
#include <cstdint>
#include <vector>

#include "align/alignment.h"

namespace varlune::testing {

struct RegionScanAlignment {
  std::vector<std::uint16_t> chainGrid;  // [i * gridSize + j], as in the table
  std::vector<Letter> alignedFirst;
  std::vector<Letter> alignedSecond;
};

// Reads only the table's match scores; words of at most maxWordLetters.
void regionScanAlignPair(const CorrespondenceTable& table,
                         const std::vector<Letter>& first,
                         const std::vector<Letter>& second, int minimumMatch,
                         RegionScanAlignment& alignment);

}  // namespace varlune::testing
