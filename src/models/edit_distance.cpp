/*
 * Computes the distance by dynamic programming over a single row, which is overwritten once per
 * letter of the first word. The normalized form divides that result by the longer length.
 */
#include "models/edit_distance.h"

#include <algorithm>

namespace varlune {

int editDistance(std::span<const Letter> first, std::span<const Letter> second,
                 std::vector<int>& row) {
  // row[j]: the distance of the first word's letters so far to the second
  // word's first j letters.
  row.resize(second.size() + 1);
  for (std::size_t j = 0; j <= second.size(); ++j) row[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= first.size(); ++i) {
    // Keeps the previous row's value at j - 1, which the loop overwrites before the substitution
    // at j needs it.
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= second.size(); ++j) {
      const int above = row[j];
      const int substitution = diagonal + (first[i - 1] == second[j - 1] ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
      diagonal = above;
    }
  }
  return row[second.size()];
}

double normalizedEditDistance(std::span<const Letter> first, std::span<const Letter> second,
                              std::vector<int>& row) {
  const std::size_t longer = std::max(first.size(), second.size());
  // Settled here because the division below would be 0 / 0.
  if (longer == 0) return 1;
  return static_cast<double>(editDistance(first, second, row)) / static_cast<double>(longer);
}

}  // namespace varlune
