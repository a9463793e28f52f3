/*
 * Replaces arbitrary labels by numbers in order of first appearance, so that labels 7, 3, 7, 9
 * become 0, 1, 0, 2.
 */
#include "comparison/item_sets.h"

#include <unordered_map>

namespace varlune {

std::vector<std::uint32_t> numberedByFirstItem(const std::vector<std::int64_t>& labels) {
  std::unordered_map<std::int64_t, std::uint32_t> numberOf;
  std::vector<std::uint32_t> sets;
  sets.reserve(labels.size());
  for (std::int64_t label : labels) {
    // Taken before the insertion, so a new label gets the next free number; a label seen before
    // keeps the number it has.
    const auto next = static_cast<std::uint32_t>(numberOf.size());
    sets.push_back(numberOf.try_emplace(label, next).first->second);
  }
  return sets;
}

}  // namespace varlune
