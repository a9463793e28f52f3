// The progress line of a long comparison: pairs done of all and the time left.
#pragma once
#include <cstddef>
#include <string>

namespace varlune {

constexpr int progressBarWidth = 24;

// "Comparing pairs [#######.......]  5000/19900, 0:42 left", at most
// 79 columns for up to 999999 pairs. The time left is extrapolated from the
// time so far; before the first pair is done it says "estimating".
// REQUIRES: done <= total.
std::string progressLine(std::size_t done, std::size_t total, double elapsedSeconds);

// Seconds as "m:ss", or "h:mm:ss" from an hour up.
std::string clockText(long seconds);

}  // namespace varlune
