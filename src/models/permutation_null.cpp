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

double languagePValue(const PermutationNull& null, int relatedCount, double alpha) {
  if (null.permutations == 0 || null.ascending.empty()) return notAvailable;
  // p < alpha for exactly the scores above the null's score at `below`
  // (every score when it is 0): one comparison per shuffled pair.
  const std::size_t total = null.ascending.size();
  std::size_t below = 0;
  std::size_t above = total + 1;
  while (below < above) {  // the fewest null scores below that give p < alpha
    const std::size_t middle = below + (above - below) / 2;
    if (pOfAtLeast(null, total - middle) < alpha) {
      above = middle;
    } else {
      below = middle + 1;
    }
  }
  int asMany = 0;
  for (int k = 0; k < null.permutations; ++k) {
    int related = 0;
    for (int i = 0; i < null.wordPairs; ++i) {
      const double score = null.scores[static_cast<std::size_t>(k) * null.wordPairs + i];
      related += below == 0 || (below <= total && score > null.ascending[below - 1]);
    }
    asMany += related >= relatedCount;
  }
  return (1.0 + asMany) / (1.0 + null.permutations);
}

}  // namespace varlune
