/*
 * Scores a predicted grouping against the experts' by counting set sizes and overlaps, then
 * turning them into per-item shares. Both public functions fill one record of sums per group
 * through addItemShares and divide only at the end in scoresOf; one merges the records first, the
 * other scores each alone.
 */
#include "models/bcubed.h"

#include <algorithm>
#include <map>
#include <utility>

namespace varlune {

namespace {

// Sums over items of each item's precision and recall.
struct BcubedSums {
  double precision = 0;
  double recall = 0;
  std::size_t items = 0;
};

using SetKey = std::pair<std::uint32_t, std::uint32_t>;  // group, set

// Adds every item's precision and recall to the sums of its group.
void addItemShares(const std::vector<BcubedItem>& items, std::vector<BcubedSums>& sums) {
  // The group is part of each key, so the same set number in two groups names two different sets.
  std::map<SetKey, std::size_t> predictedSize;
  std::map<SetKey, std::size_t> expertSize;
  std::map<std::pair<SetKey, std::uint32_t>, std::size_t> bothSize;
  for (const BcubedItem& item : items) {
    ++predictedSize[{item.group, item.predicted}];
    ++expertSize[{item.group, item.expert}];
    ++bothSize[{{item.group, item.predicted}, item.expert}];
  }
  // A second loop, since the shares need the finished counts. For three items of one expert set,
  // predicted as a set of two and a set of one, the precisions are 1, 1, 1 and the recalls 2/3,
  // 2/3, 1/3.
  for (const BcubedItem& item : items) {
    const double together =
        static_cast<double>(bothSize[{{item.group, item.predicted}, item.expert}]);
    // The index is not checked: `sums` must already have an entry for every group.
    BcubedSums& group = sums[item.group];
    group.precision += together / static_cast<double>(predictedSize[{item.group, item.predicted}]);
    group.recall += together / static_cast<double>(expertSize[{item.group, item.expert}]);
    ++group.items;
  }
}

BcubedScores scoresOf(const BcubedSums& sums) {
  BcubedScores scores;
  scores.items = sums.items;
  if (sums.items == 0) return scores;
  scores.precision = sums.precision / static_cast<double>(sums.items);
  scores.recall = sums.recall / static_cast<double>(sums.items);
  // The divisor is above 0 once there are items, as each item is at least together with itself.
  scores.f = 2 * scores.precision * scores.recall / (scores.precision + scores.recall);
  return scores;
}

}  // namespace

std::optional<BcubedScores> bcubedScores(const std::vector<BcubedItem>& items) {
  if (items.empty()) return std::nullopt;
  std::uint32_t groups = 0;
  // Group numbers may have gaps; an unused number leaves a record of zeros that adds nothing to
  // the total.
  for (const BcubedItem& item : items) groups = std::max(groups, item.group + 1);
  std::vector<BcubedSums> sums(groups);
  addItemShares(items, sums);
  BcubedSums total;
  for (const BcubedSums& group : sums) {
    total.precision += group.precision;
    total.recall += group.recall;
    total.items += group.items;
  }
  return scoresOf(total);
}

std::vector<BcubedScores> bcubedScoresPerGroup(const std::vector<BcubedItem>& items,
                                               std::size_t groupCount) {
  std::vector<BcubedSums> sums(groupCount);
  addItemShares(items, sums);
  std::vector<BcubedScores> scores;
  scores.reserve(groupCount);
  for (const BcubedSums& group : sums) scores.push_back(scoresOf(group));
  return scores;
}

}  // namespace varlune
