// The plain readings of the two passes' counting rules, cell by cell and
// position by position: what the fast counting is checked against.
#pragma once
#include <span>

#include "stats/table.h"

namespace varlune::testing {

// First pass: every letter of the first word against every letter of the
// second, one cell at a time.
void countAllPairsCellByCell(CorrespondenceTable& table, std::span<const Letter> first,
                             std::span<const Letter> second);

// Second pass: letters along an alignment, gaps (the space) included, and
// each letter that faces a gap against the letters around the gap.
void countAlignedPairs(CorrespondenceTable& table,
                       std::span<const Letter> alignedFirst,
                       std::span<const Letter> alignedSecond);

}  // namespace varlune::testing
