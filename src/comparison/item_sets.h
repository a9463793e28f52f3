// Sets of items as one label per item, numbered from 0 in the order of the
// sets' first items, so that two partitions compare equal when they are the
// same partition.
#pragma once
#include <cstdint>
#include <vector>

namespace varlune {

std::vector<std::uint32_t> numberedByFirstItem(const std::vector<std::int64_t>& labels);

}  // namespace varlune
