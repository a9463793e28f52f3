/*
 * Builds a progress line from two counts and the seconds elapsed: a bar, the count and an estimate
 * of the time left. No state is kept between calls.
 */
#include "tools/cldf/matrix_progress.h"

#include <cmath>

namespace varlune {

namespace {

std::string twoDigits(long value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

// Needs done <= total, or the count of dots would wrap. Division rounds down, so the bar is full
// only when all is done, or when total is 0.
std::string barText(std::size_t done, std::size_t total) {
  const std::size_t filled =
      total == 0 ? progressBarWidth : done * progressBarWidth / total;
  return "[" + std::string(filled, '#') + std::string(progressBarWidth - filled, '.') + "]";
}

std::string timeLeftText(std::size_t done, std::size_t total, double elapsedSeconds) {
  if (done >= total) return "done";
  if (done == 0) return "estimating";
  // Assumes the rest runs at the average pace so far: 10 of 40 done in 30 seconds leaves 30 * 30 /
  // 10 = 90, shown as "1:30 left".
  const double left = elapsedSeconds * static_cast<double>(total - done) /
                      static_cast<double>(done);
  // An estimate this far out is no more than a guess, and keeps the line short.
  constexpr double longestEstimate = 100.0 * 3600.0;
  if (left >= longestEstimate) return "over 99 hours left";
  return clockText(std::lround(left)) + " left";
}

}  // namespace

// Hours appear only when needed: 65 gives "1:05", 3725 gives "1:02:05".
std::string clockText(long seconds) {
  if (seconds < 0) seconds = 0;
  const long hours = seconds / 3600;
  const long minutes = seconds / 60 % 60;
  const std::string rest = twoDigits(seconds % 60);
  if (hours > 0) return std::to_string(hours) + ":" + twoDigits(minutes) + ":" + rest;
  return std::to_string(minutes) + ":" + rest;
}

std::string progressLine(std::size_t done, std::size_t total, double elapsedSeconds) {
  const std::string count = std::to_string(total);
  std::string doneText = std::to_string(done);
  // Pads to the width of the total, as in "  7/120", so the text after it stays in place.
  doneText.insert(0, count.size() - std::min(count.size(), doneText.size()), ' ');
  return "Comparing pairs " + barText(done, total) + " " + doneText + "/" + count +
         ", " + timeLeftText(done, total, elapsedSeconds);
}

}  // namespace varlune
