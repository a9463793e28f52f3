// The second pass's counts of one pair straight from the cells its
// alignment matched, without the aligned strings: the counts that
// countAlignedPairs (stats/counting.h), the plain reading of the rule, adds
// for the strings those cells make.
#pragma once
#include <span>

#include "align/chain_trace.h"
#include "stats/count_grid.h"

namespace varlune {

// The strings an alignment makes put, before each matched pair and after
// the last, first the unmatched letters x of the first word over gaps, then
// the unmatched letters y of the second word under gaps. For such a stretch
// the rule adds 2 to each [x, gap], [gap, y] and [x, y]; 1 to [x, the second
// letter of the match before] and to [the first letter of the match after,
// y]; when the stretch has no y, 1 to [x, the second letter of the match
// after], and when it has no x, 1 to [the first letter of the match before,
// y]. Each matched pair gets 2.
// REQUIRES: the cells in order, as a trace gives them.
void countMatchedPair(CountGrid& grid, std::span<const Letter> first,
                      std::span<const Letter> second, std::span<const MatchedCell> cells);

}  // namespace varlune
