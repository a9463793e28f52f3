// The two ways of counting letter pairs into a table.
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
// The same counts, one cell at a time: the plain reading of the rule, into
// a grid (for words too long for a histogram) or a table.
void countAllPairsCellByCell(CountGrid& grid, std::span<const Letter> first,
                             std::span<const Letter> second);
void countAllPairsCellByCell(CorrespondenceTable& table, std::span<const Letter> first,
                             std::span<const Letter> second);

// Second pass: letters along an alignment, gaps (the space) included, and
// each letter that faces a gap against the letters around the gap.
void countAlignedPairs(CorrespondenceTable& table,
                       std::span<const Letter> alignedFirst,
                       std::span<const Letter> alignedSecond);

}  // namespace varlune
