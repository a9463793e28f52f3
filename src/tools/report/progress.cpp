#include "tools/report/progress.h"

#include <unistd.h>

#include <cstdio>

namespace varlune {

namespace {

constexpr auto quietStart = std::chrono::milliseconds(500);
constexpr auto refreshInterval = std::chrono::milliseconds(100);

void writeToTerminal(const char* text) {
  // A failed write of progress is no reason to stop the work.
  (void)!::write(STDERR_FILENO, text, std::char_traits<char>::length(text));
}

// True when a line is due: half a second after the start, then a few a
// second; a new stage is shown at once.
bool progressDue(ProgressMeter& meter, bool newStage) {
  if (!meter.enabled) return false;
  const auto now = std::chrono::steady_clock::now();
  if (now - meter.start < quietStart) return false;
  if (meter.shown && !newStage && now - meter.lastShown < refreshInterval) return false;
  meter.shown = true;
  meter.lastShown = now;
  return true;
}

}  // namespace

ProgressMeter startProgress(bool toTerminal) {
  ProgressMeter meter;
  meter.enabled = toTerminal;
  meter.start = std::chrono::steady_clock::now();
  return meter;
}

void showProgress(ProgressMeter& meter, const char* what, long done, long total) {
  if (!progressDue(meter, false)) return;
  char line[160];
  std::snprintf(line, sizeof line, "\rvarlune-report: %s %ld of %ld (%ld%%)\x1b[K", what, done,
                total, total > 0 ? done * 100 / total : 100L);
  writeToTerminal(line);
}

void showStage(ProgressMeter& meter, const char* what) {
  if (!progressDue(meter, true)) return;
  char line[160];
  std::snprintf(line, sizeof line, "\rvarlune-report: %s...\x1b[K", what);
  writeToTerminal(line);
}

void endProgress(ProgressMeter& meter) {
  if (!meter.shown) return;
  writeToTerminal("\r\x1b[K");
  meter.shown = false;
}

}  // namespace varlune
