// Progress on standard error, for a person watching a terminal: nothing
// when standard error is no terminal, and nothing for work that ends
// within half a second.
#pragma once
#include <chrono>
#include <string>

namespace varlune {

struct ProgressMeter {
  bool enabled = false;
  std::chrono::steady_clock::time_point start;
  std::chrono::steady_clock::time_point lastShown;
  bool shown = false;
};

ProgressMeter startProgress(bool toTerminal);
// Shows "what done of total" once half a second has gone, a few times a second.
void showProgress(ProgressMeter& meter, const char* what, long done, long total);
// Shows what is being done, once half a second has gone.
void showStage(ProgressMeter& meter, const char* what);
// Clears the progress line if one was shown.
void endProgress(ProgressMeter& meter);

}  // namespace varlune
