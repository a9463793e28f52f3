// Match scores: each letter pair's count against what its totals would give,
// as a z statistic read from the normal distribution in whole percent.
#pragma once
#include <array>
#include <cstdint>

#include "stats/table.h"

namespace varlune {

// 100 x the standard normal distribution at z = 0.00 .. 2.59, row by row.
extern const std::array<std::uint8_t, 260> normalPercentTable;

void computeMatchScores(CorrespondenceTable& table);

// The same scores, but only in the cells an alignment over the table can
// read, the others left as they were: an alignment reads a letter of a first
// word against the letters of its own second word, so only the cells of two
// letters that met in some word pair, which are those the first pass of the
// same pairs counted (`met`). For callers that only align over the table,
// and never show its other cells.
// REQUIRES: `met` of the table's size.
void computeReadableMatchScores(CorrespondenceTable& table, const CorrespondenceTable& met);

}  // namespace varlune
