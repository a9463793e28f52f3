/*
 * Draws a single line on standard error that overwrites itself. The ProgressMeter made by
 * startProgress holds all the state: showStage and showProgress ask progressDue whether a line is
 * due, and a yes is at once recorded as a drawing, so the caller must then draw. endProgress wipes
 * the line and clears `shown`. The meter stays usable after that, and its next line does not wait
 * for the refresh interval.
 */
#include "tools/common/progress.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "console/whole_files.h"

namespace varlune {

namespace {

constexpr auto defaultQuietStart = std::chrono::milliseconds(500);
constexpr auto refreshInterval = std::chrono::milliseconds(100);
constexpr std::size_t lineWidth = 79;
constexpr std::size_t widestBar = 24;
// Erases from the cursor to the end of the line, so that a shorter line leaves no remains of a
// longer one.
constexpr std::string_view wipeToEnd = "\x1b[K";

std::string twoDigits(long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string timeLeftText(long done, long total, double elapsedSeconds) {
  // Tested first, so that 0 of 0 is "done"; the next test keeps zero out of the division. With
  // 5000 of 19900 done in 14 seconds, 14 * 14900 / 5000 = 41.72, shown as "0:42 left".
  if (done >= total) return "done";
  if (done <= 0) return "estimating";
  const double left =
      elapsedSeconds * static_cast<double>(total - done) / static_cast<double>(done);
  // An estimate this far out is no more than a guess, and keeps the line short.
  constexpr double longestEstimate = 100.0 * 3600.0;
  if (left >= longestEstimate) return "over 99 hours left";
  return clockText(std::lround(left)) + " left";
}

// True when a line is due: half a second after the start, then a few a
// second; a new stage is shown at once.
bool progressDue(ProgressMeter& meter, bool newStage) {
  if (!meter.enabled) return false;
  const auto now = std::chrono::steady_clock::now();
  if (now - meter.start < meter.quietStart) return false;
  // A new stage skips the refresh interval but not the quiet start above.
  if (meter.shown && !newStage && now - meter.lastShown < refreshInterval) return false;
  meter.shown = true;
  meter.lastShown = now;
  return true;
}

void showLine(const std::string& line) {
  writeStandardError("\r" + line + std::string(wipeToEnd));
}

// The delay before the first line: half a second, or what a test asks for.
std::chrono::milliseconds quietStartAsked() {
  const char* asked = std::getenv("VARLUNE_PROGRESS_DELAY_MS");
  if (asked == nullptr) return defaultQuietStart;
  char* end = nullptr;
  const long milliseconds = std::strtol(asked, &end, 10);
  // The whole text must be a number from 0 up; an empty text or "5s" gives the default.
  if (end == asked || *end != '\0' || milliseconds < 0) return defaultQuietStart;
  return std::chrono::milliseconds(milliseconds);
}

}  // namespace

// A negative time counts as 0. 42 gives "0:42", 3725 gives "1:02:05".
std::string clockText(long seconds) {
  seconds = std::max(seconds, 0L);
  const long hours = seconds / 3600;
  const long minutes = seconds / 60 % 60;
  const std::string rest = twoDigits(seconds % 60);
  if (hours > 0) return std::to_string(hours) + ":" + twoDigits(minutes) + ":" + rest;
  return std::to_string(minutes) + ":" + rest;
}

std::string progressLine(std::string_view toolName, std::string_view what, long done,
                         long total, double elapsedSeconds) {
  const std::string count = std::to_string(total);
  std::string doneText = std::to_string(done);
  // Pads the count to the width of the total, so that the line keeps its length as the count
  // grows. The std::min keeps the unsigned subtraction from wrapping.
  doneText.insert(0, count.size() - std::min(count.size(), doneText.size()), ' ');
  const std::string head = std::string(toolName) + ": " + std::string(what) + " [";
  const std::string tail =
      "] " + doneText + "/" + count + ", " + timeLeftText(done, total, elapsedSeconds);
  // Compared before subtracting, since the sizes are unsigned; a long head leaves no bar at all. A
  // head of 40 and a tail of 24 leave 15 columns.
  const std::size_t room = lineWidth > head.size() + tail.size() ? lineWidth - head.size() - tail.size() : 0;
  const std::size_t width = std::min(widestBar, room);
  // A total of 0 fills the bar instead of dividing by it. Multiplying first keeps the fraction:
  // 5000 * 15 / 19900 gives 3. Were `done` above `total`, width - filled below would wrap.
  const std::size_t filled =
      total <= 0 ? width : static_cast<std::size_t>(done) * width / static_cast<std::size_t>(total);
  return head + std::string(filled, '#') + std::string(width - filled, '.') + tail;
}

ProgressMeter startProgress(bool toTerminal, std::string toolName) {
  ProgressMeter meter;
  meter.enabled = toTerminal;
  meter.quietStart = quietStartAsked();
  meter.toolName = std::move(toolName);
  meter.start = std::chrono::steady_clock::now();
  return meter;
}

void showStage(ProgressMeter& meter, const char* what) {
  if (!progressDue(meter, true)) return;
  showLine(meter.toolName + ": " + what + "...");
}

void showProgress(ProgressMeter& meter, const char* what, long done, long total) {
  if (!meter.enabled) return;
  // The time left is told from this work's own pace, not from the stages before.
  if (meter.counting != what) {
    meter.counting = what;
    meter.countStart = std::chrono::steady_clock::now();
  }
  // Asked only after the clock above is set, so that the pace also counts the time in which no
  // line was due.
  if (!progressDue(meter, false)) return;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - meter.countStart;
  showLine(progressLine(meter.toolName, what, done, total, elapsed.count()));
}

void endProgress(ProgressMeter& meter) {
  if (!meter.shown) return;
  writeStandardError("\r" + std::string(wipeToEnd));
  meter.shown = false;
}

}  // namespace varlune
