#include "tools/report/progress.h"

#include <unistd.h>

#include <cstdio>

namespace varlune {

namespace {

constexpr auto quietStart = std::chrono::milliseconds(500);
constexpr auto refreshInterval = std::chrono::milliseconds(100);

void writeToTerminal(const std::string& text) {
  // A failed write of progress is no reason to stop the work.
  (void)!::write(STDERR_FILENO, text.data(), text.size());
}

}  // namespace

ProgressMeter startProgress(bool toTerminal) {
  ProgressMeter meter;
  meter.enabled = toTerminal;
  meter.start = std::chrono::steady_clock::now();
  return meter;
}

void showProgress(ProgressMeter& meter, const char* what, long done, long total) {
  if (!meter.enabled) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - meter.start < quietStart) return;
  if (meter.shown && now - meter.lastShown < refreshInterval) return;
  meter.shown = true;
  meter.lastShown = now;
  char line[160];
  std::snprintf(line, sizeof line, "\rvarlune-report: %s %ld of %ld (%ld%%)\x1b[K", what, done,
                total, total > 0 ? done * 100 / total : 100L);
  writeToTerminal(line);
}

void endProgress(ProgressMeter& meter) {
  if (!meter.shown) return;
  writeToTerminal("\r\x1b[K");
  meter.shown = false;
}

}  // namespace varlune
