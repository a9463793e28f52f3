/*
 * Stores one value per unordered pair of items in a flat array and finds its place by arithmetic.
 * Reading, writing and taking a subset all go through the same index function, so the layout is
 * decided in one place.
 */
#include "comparison/item_distances.h"

#include <utility>

namespace varlune {

ItemDistances unknownItemDistances(std::size_t count) {
  ItemDistances distances;
  distances.count = count;
  distances.values.assign(count < 2 ? 0 : count * (count - 1) / 2, unknownDistance);
  return distances;
}

std::size_t itemPairIndex(std::size_t count, std::size_t first, std::size_t second) {
  // Either order of the two reaches the same slot. Among 4 items the pair (3, 1) becomes (1, 3): 1
  // * (8 - 1 - 1) / 2 = 3 slots before row 1, plus 1, gives slot 4. Equal indices have no slot, as
  // the last subtraction would go below the row's start.
  if (first > second) std::swap(first, second);
  // Rows 0 .. first-1 hold count-1, count-2, ... pairs.
  return first * (2 * count - first - 1) / 2 + (second - first - 1);
}

double distanceBetween(const ItemDistances& distances, std::size_t first, std::size_t second) {
  return distances.values[itemPairIndex(distances.count, first, second)];
}

void setDistance(ItemDistances& distances, std::size_t first, std::size_t second, double value) {
  distances.values[itemPairIndex(distances.count, first, second)] = value;
}

ItemDistances distancesAmong(const ItemDistances& distances,
                             const std::vector<std::size_t>& chosen) {
  ItemDistances among = unknownItemDistances(chosen.size());
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    // The new positions i and j stand for chosen[i] and chosen[j]. An index chosen twice would ask
    // for the distance of an item to itself.
    for (std::size_t j = i + 1; j < chosen.size(); ++j)
      setDistance(among, i, j, distanceBetween(distances, chosen[i], chosen[j]));
  }
  return among;
}

}  // namespace varlune
