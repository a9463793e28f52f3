// What the comparison tests share: distances written as a square matrix,
// and a small generator of random numbers that gives the same numbers on
// every machine.
#pragma once
#include <cstdint>
#include <vector>

#include "comparison/item_distances.h"

namespace varlune::testing {

// The half above the diagonal of the square rows.
ItemDistances distancesOfRows(const std::vector<std::vector<double>>& rows);

struct TestRandom {
  std::uint64_t state = 1;
  unsigned next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned>(state >> 33);
  }
};

}  // namespace varlune::testing
