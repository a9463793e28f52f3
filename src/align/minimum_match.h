// The range of the minimum match, the lowest score a letter pair needs to
// be a match of an alignment: whatever sets it (the browser's M command, a
// tool's option) keeps it from 0 to this.
#pragma once

namespace varlune {

constexpr int largestMinimumMatch = 80;

}  // namespace varlune
