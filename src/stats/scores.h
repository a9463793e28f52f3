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

}  // namespace varlune
