/*
 * Gives two measures of distance between languages, one from a count of related pairs and one from
 * mean scores set against shuffled pairings.
 */
#include "models/language_distance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace varlune {

namespace {

double meanOf(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

}  // namespace

double shareNotRelated(int related, int shared) {
  if (shared <= 0) return std::numeric_limits<double>::quiet_NaN();
  return 1.0 - static_cast<double>(related) / static_cast<double>(shared);
}

double chanceCorrectedDistance(const std::vector<double>& realScores,
                               const PermutationNull& null, double identicalScore,
                               double languagePValue, double alpha) {
  if (realScores.empty()) return std::numeric_limits<double>::quiet_NaN();
  // Written as a negated comparison so that a NaN p value also gives 1.
  if (null.scores.empty() || !(languagePValue < alpha)) return 1;
  const double chance = meanOf(null.scores);
  const double room = identicalScore - chance;
  if (!(room > 0)) return 1;
  const double excess = (meanOf(realScores) - chance) / room;
  // Means of 0.5 real and 0.2 by chance, with 1 for identical words, give 0.3 / 0.8 = 0.375 and a
  // distance of 0.625.
  return 1 - std::clamp(excess, 0.0, 1.0);
}

}  // namespace varlune
