#include "models/permutation_null.h"

#include <algorithm>
#include <limits>

namespace varlune {

constexpr double notAvailable = std::numeric_limits<double>::quiet_NaN();

namespace {

// Shuffled pairs that score at least `score`.
std::size_t atLeast(const PermutationNull& null, double score) {
  return static_cast<std::size_t>(
      null.ascending.end() - std::lower_bound(null.ascending.begin(), null.ascending.end(), score));
}

// The p of a score that `atLeastAsHigh` shuffled pairs reach.
double pOfAtLeast(const PermutationNull& null, std::size_t atLeastAsHigh) {
  return (1.0 + static_cast<double>(atLeastAsHigh)) /
         (1.0 + static_cast<double>(null.ascending.size()));
}

}  // namespace

void finishNull(PermutationNull& null) {
  null.ascending = null.scores;
  std::sort(null.ascending.begin(), null.ascending.end());
}

double nullPValue(const PermutationNull& null, double score) {
  if (null.ascending.empty()) return notAvailable;
  return pOfAtLeast(null, atLeast(null, score));
}

}  // namespace varlune
