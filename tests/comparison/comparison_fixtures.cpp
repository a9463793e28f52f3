/*
 * Builds item distances from a written matrix: all start unknown, then each pair with i < j is set
 * once.
 */
#include "comparison/comparison_fixtures.h"

namespace varlune::testing {

ItemDistances distancesOfRows(const std::vector<std::vector<double>>& rows) {
  ItemDistances distances = unknownItemDistances(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = i + 1; j < rows.size(); ++j) setDistance(distances, i, j, rows[i][j]);
  }
  return distances;
}

}  // namespace varlune::testing
