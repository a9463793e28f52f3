// Average-linkage clustering (UPGMA): the two clusters nearest to each other
// are joined, again and again, the distance of two clusters being the mean
// of the known distances between their items. Unknown distances take no part
// in a mean; two clusters without any known distance between them are never
// joined by distance. Of several equally near pairs, the one whose first
// cluster came first (then whose second did) is joined, so the outcome does
// not depend on anything but the distances and the items' order.
#pragma once
#include <cstdint>
#include <vector>

#include "comparison/item_distances.h"

namespace varlune {

// One join: clusters are numbered as in the usual linkage record, items 0 to
// n-1, then the cluster made by join k is n + k.
struct ClusterJoin {
  std::uint32_t first = 0;   // the smaller number
  std::uint32_t second = 0;
  double distance = 0;       // their average distance when joined; NaN: none known
  std::uint32_t size = 0;    // items in the joined cluster
};

// The joins while the nearest pair is at most `limit` apart (all joins with a
// known distance for an infinite limit), in the order made.
std::vector<ClusterJoin> averageLinkageJoins(const ItemDistances& distances, double limit);

// The same to the end: a full tree of n-1 joins. Clusters left without any
// known distance between them are joined last, in the order of their first
// items, with an unknown distance.
std::vector<ClusterJoin> averageLinkageTree(const ItemDistances& distances);

// The flat sets at the threshold: items joined by averageLinkageJoins at
// that limit share a set. Per item its set, the sets numbered from 0 in the
// order of their first items.
std::vector<std::uint32_t> averageLinkageSets(const ItemDistances& distances, double threshold);

// Per item its set after the given joins, numbered as above.
std::vector<std::uint32_t> setsOfJoins(std::size_t itemCount, const std::vector<ClusterJoin>& joins);

}  // namespace varlune
