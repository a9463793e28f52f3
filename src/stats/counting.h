// Counting the first pass's letter pairs into a grid; the second pass counts
// along each alignment as it is traced (align/matched_counting.h).
#pragma once
#include <span>

#include "stats/count_grid.h"
#include "stats/table.h"

namespace varlune {

// First pass: every letter of the first word against every letter of the
// second. The words are cleaned letter codes (the loader cleaned them).
// Counted from the words' histograms, which gives the same whole numbers.
void countAllPairs(CountGrid& grid, std::span<const Letter> first,
                   std::span<const Letter> second);
// The same counts, one cell at a time (for words too long for a histogram).
void countAllPairsCellByCell(CountGrid& grid, std::span<const Letter> first,
                             std::span<const Letter> second);

}  // namespace varlune
