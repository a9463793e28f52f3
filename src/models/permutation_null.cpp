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

}  // namespace

void finishNull(PermutationNull& null) {
  null.ascending = null.scores;
  std::sort(null.ascending.begin(), null.ascending.end());
}

double nullPValue(const PermutationNull& null, double score) {
  if (null.ascending.empty()) return notAvailable;
  return (1.0 + static_cast<double>(atLeast(null, score))) /
         (1.0 + static_cast<double>(null.ascending.size()));
}

double languagePValue(const PermutationNull& null, int relatedCount, double alpha) {
  if (null.permutations == 0 || null.ascending.empty()) return notAvailable;
  int asMany = 0;
  for (int k = 0; k < null.permutations; ++k) {
    int related = 0;
    for (int i = 0; i < null.wordPairs; ++i) {
      const double score = null.scores[static_cast<std::size_t>(k) * null.wordPairs + i];
      related += nullPValue(null, score) < alpha;
    }
    asMany += related >= relatedCount;
  }
  return (1.0 + asMany) / (1.0 + null.permutations);
}

}  // namespace varlune
