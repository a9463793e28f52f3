/*
 * Turns a list of p values into q values: it sorts their indices, estimates the share due to
 * chance, and scales each p by that share and its rank.
 */
#include "models/false_discovery.h"

#include <algorithm>
#include <numeric>

namespace varlune {

double chanceShareOf(const std::vector<double>& pValues) {
  if (pValues.empty()) return 1;
  const double count = static_cast<double>(pValues.size());
  const double above = static_cast<double>(
      std::count_if(pValues.begin(), pValues.end(), [](double p) { return p > 0.5; }));
  // With 10 values, 3 above 0.5 give 3 / 5 = 0.6; none gives the floor 0.1, which keeps q from
  // becoming 0 throughout.
  return std::clamp(above / (0.5 * count), 1 / count, 1.0);
}

std::vector<double> qValuesOf(const std::vector<double>& pValues) {
  const std::size_t count = pValues.size();
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&pValues](std::size_t a, std::size_t b) { return pValues[a] < pValues[b]; });
  const double share = chanceShareOf(pValues);
  // From the largest p down, each q the least of its own rate and those above it.
  std::vector<double> q(count, 1);
  double least = 1;
  for (std::size_t rank = count; rank >= 1; --rank) {
    const std::size_t k = order[rank - 1];
    // For p of 0.01, 0.03 and 0.04 the share is 1/3; the rates from the top are 0.0133, 0.015 and
    // 0.01, and the running least lowers 0.015 to 0.0133.
    least = std::min(least, share * pValues[k] * static_cast<double>(count) /
                                static_cast<double>(rank));
    q[k] = least;
  }
  return q;
}

}  // namespace varlune
