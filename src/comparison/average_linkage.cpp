#include "comparison/average_linkage.h"

#include <limits>
#include <numeric>

#include "comparison/item_sets.h"

namespace varlune {

namespace {

constexpr std::uint32_t noSlot = std::numeric_limits<std::uint32_t>::max();
constexpr double farAway = std::numeric_limits<double>::infinity();

// The clusters while they are joined. Slot i starts as item i; a join keeps
// the lower slot for the new cluster and retires the other. Per two slots the
// sum and the number of known distances between their items (a full square
// matrix, so each row reads straight through).
struct LinkageState {
  std::size_t slots = 0;
  std::vector<double> sums;
  std::vector<std::uint32_t> counts;
  std::vector<bool> active;
  std::vector<std::uint32_t> clusterNumber;  // per slot, as in ClusterJoin
  std::vector<std::uint32_t> size;
  std::vector<std::uint32_t> nearest;        // per active slot: its nearest other, or noSlot
  std::vector<double> nearestDistance;
};

double slotDistance(const LinkageState& state, std::size_t a, std::size_t b) {
  const std::size_t cell = a * state.slots + b;
  return state.counts[cell] == 0 ? farAway
                                 : state.sums[cell] / static_cast<double>(state.counts[cell]);
}

LinkageState startState(const ItemDistances& distances) {
  LinkageState state;
  const std::size_t n = distances.count;
  state.slots = n;
  state.sums.assign(n * n, 0);
  state.counts.assign(n * n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      const double value = distanceBetween(distances, i, j);
      if (!isKnownDistance(value)) continue;
      state.sums[i * n + j] = state.sums[j * n + i] = value;
      state.counts[i * n + j] = state.counts[j * n + i] = 1;
    }
  }
  state.active.assign(n, true);
  state.clusterNumber.resize(n);
  std::iota(state.clusterNumber.begin(), state.clusterNumber.end(), 0u);
  state.size.assign(n, 1);
  state.nearest.assign(n, noSlot);
  state.nearestDistance.assign(n, farAway);
  return state;
}

// The nearest active slot to `slot` among all others, the lowest of equals.
void findNearest(LinkageState& state, std::size_t slot) {
  state.nearest[slot] = noSlot;
  state.nearestDistance[slot] = farAway;
  for (std::size_t other = 0; other < state.slots; ++other) {
    if (other == slot || !state.active[other]) continue;
    const double distance = slotDistance(state, slot, other);
    if (distance < state.nearestDistance[slot]) {
      state.nearest[slot] = static_cast<std::uint32_t>(other);
      state.nearestDistance[slot] = distance;
    }
  }
}

// The active slot with the nearest partner, the lowest of equals; noSlot when
// no two active clusters have a known distance.
std::size_t slotToJoin(const LinkageState& state) {
  std::size_t best = noSlot;
  for (std::size_t slot = 0; slot < state.slots; ++slot) {
    if (!state.active[slot] || state.nearest[slot] == noSlot) continue;
    if (best == noSlot || state.nearestDistance[slot] < state.nearestDistance[best]) best = slot;
  }
  return best;
}

// Joins slots a < b into a; b retires. Rows that pointed at either look again.
ClusterJoin joinSlots(LinkageState& state, std::size_t a, std::size_t b, double distance,
                      std::uint32_t newNumber) {
  ClusterJoin join;
  join.first = std::min(state.clusterNumber[a], state.clusterNumber[b]);
  join.second = std::max(state.clusterNumber[a], state.clusterNumber[b]);
  join.distance = distance;
  join.size = state.size[a] + state.size[b];
  const std::size_t n = state.slots;
  for (std::size_t k = 0; k < n; ++k) {
    state.sums[a * n + k] = state.sums[k * n + a] = state.sums[a * n + k] + state.sums[b * n + k];
    state.counts[a * n + k] = state.counts[k * n + a] =
        state.counts[a * n + k] + state.counts[b * n + k];
  }
  state.sums[a * n + a] = 0;
  state.counts[a * n + a] = 0;
  state.active[b] = false;
  state.size[a] = join.size;
  state.clusterNumber[a] = newNumber;
  for (std::size_t k = 0; k < n; ++k) {
    if (!state.active[k] || k == a) continue;
    if (state.nearest[k] == a || state.nearest[k] == b) {
      findNearest(state, k);
      continue;
    }
    // The new cluster lies no nearer to k than the nearer of its two parts
    // did, so only a tie with a lower slot can change k's nearest.
    const double toNew = slotDistance(state, k, a);
    if (toNew == farAway) continue;
    if (toNew < state.nearestDistance[k] ||
        (toNew == state.nearestDistance[k] && a < state.nearest[k])) {
      state.nearest[k] = static_cast<std::uint32_t>(a);
      state.nearestDistance[k] = toNew;
    }
  }
  findNearest(state, a);
  return join;
}

std::vector<ClusterJoin> joinsUpTo(LinkageState& state, double limit) {
  std::vector<ClusterJoin> joins;
  const std::size_t n = state.slots;
  for (std::size_t slot = 0; slot < n; ++slot) findNearest(state, slot);
  while (joins.size() + 1 < n) {
    const std::size_t a = slotToJoin(state);
    if (a == noSlot || state.nearestDistance[a] > limit) break;
    const std::size_t b = state.nearest[a];
    const double distance = state.nearestDistance[a];
    joins.push_back(joinSlots(state, std::min(a, b), std::max(a, b), distance,
                              static_cast<std::uint32_t>(n + joins.size())));
  }
  return joins;
}

}  // namespace

std::vector<ClusterJoin> averageLinkageJoins(const ItemDistances& distances, double limit) {
  LinkageState state = startState(distances);
  return joinsUpTo(state, limit);
}

std::vector<ClusterJoin> averageLinkageTree(const ItemDistances& distances) {
  LinkageState state = startState(distances);
  std::vector<ClusterJoin> joins = joinsUpTo(state, farAway);
  const std::size_t n = state.slots;
  // What is left has no known distance between any two clusters: joined in
  // slot order, which is the order of their first items.
  std::size_t kept = noSlot;
  for (std::size_t slot = 0; slot < n; ++slot) {
    if (!state.active[slot]) continue;
    if (kept == noSlot) {
      kept = slot;
      continue;
    }
    joins.push_back(joinSlots(state, kept, slot, unknownDistance,
                              static_cast<std::uint32_t>(n + joins.size())));
  }
  return joins;
}

std::vector<std::uint32_t> setsOfJoins(std::size_t itemCount,
                                       const std::vector<ClusterJoin>& joins) {
  // Union by cluster number: each join points both parts at the new cluster.
  std::vector<std::uint32_t> parent(itemCount + joins.size());
  std::iota(parent.begin(), parent.end(), 0u);
  for (std::size_t k = 0; k < joins.size(); ++k) {
    const auto made = static_cast<std::uint32_t>(itemCount + k);
    parent[joins[k].first] = made;
    parent[joins[k].second] = made;
  }
  std::vector<std::int64_t> rootOf(itemCount);
  for (std::size_t item = 0; item < itemCount; ++item) {
    std::uint32_t at = static_cast<std::uint32_t>(item);
    while (parent[at] != at) at = parent[at];
    rootOf[item] = at;
  }
  return numberedByFirstItem(rootOf);
}

std::vector<std::uint32_t> averageLinkageSets(const ItemDistances& distances, double threshold) {
  return setsOfJoins(distances.count, averageLinkageJoins(distances, threshold));
}

}  // namespace varlune
