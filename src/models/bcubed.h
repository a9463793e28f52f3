// B-cubed precision, recall and F of a partition against the experts': for
// every item, the share of its predicted set that the experts put with it
// (precision) and the share of its experts' set that the prediction put with
// it (recall), averaged over the items. Sets never span groups (concepts):
// two items of different groups are never together.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace varlune {

struct BcubedScores {
  double precision = 0;
  double recall = 0;
  double f = 0;  // the harmonic mean of the two
  std::size_t items = 0;
};

// One item: its group, the set the prediction puts it in and the experts'
// set, both numbered within the group (any numbers).
struct BcubedItem {
  std::uint32_t group = 0;
  std::uint32_t predicted = 0;
  std::uint32_t expert = 0;
};

// Over all items, each item weighing the same; none without items.
std::optional<BcubedScores> bcubedScores(const std::vector<BcubedItem>& items);

// Per group, in group order: the scores of the group's items alone (the
// item count 0, and the figures 0, for a group without items).
// REQUIRES: every item's group < groupCount.
std::vector<BcubedScores> bcubedScoresPerGroup(const std::vector<BcubedItem>& items,
                                               std::size_t groupCount);

}  // namespace varlune
