// Distances between the items of a set (the forms of one concept, the
// languages of a dataset), each pair once: the half of a square matrix above
// its diagonal, row after row. A distance may be unknown (NaN): the two items
// were never compared.
#pragma once
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace varlune {

constexpr double unknownDistance = std::numeric_limits<double>::quiet_NaN();

struct ItemDistances {
  std::size_t count = 0;
  std::vector<double> values;  // count * (count - 1) / 2
};

// Every distance unknown.
ItemDistances unknownItemDistances(std::size_t count);

// REQUIRES: first != second, both < distances.count (either order).
std::size_t itemPairIndex(std::size_t count, std::size_t first, std::size_t second);
double distanceBetween(const ItemDistances& distances, std::size_t first, std::size_t second);
void setDistance(ItemDistances& distances, std::size_t first, std::size_t second, double value);

inline bool isKnownDistance(double value) { return !std::isnan(value); }

// The distances among the chosen items, in the order given.
// REQUIRES: every chosen index < distances.count.
ItemDistances distancesAmong(const ItemDistances& distances,
                             const std::vector<std::size_t>& chosen);

}  // namespace varlune
