// The one progress line of the tools, on standard error: only for a
// terminal, only once the work has taken half a second, a few times a second
// at most, and wiped before anything else is said and at the end. (The
// half second is VARLUNE_PROGRESS_DELAY_MS milliseconds when that is set,
// for tests that must see the line whatever the machine's speed.) A stage
// shows as "varlune-report: computing the first pass...", counted work as
// "varlune-cldf: comparing language pairs [######......] 5000/19900, 0:42 left".
#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace varlune {

struct ProgressMeter {
  bool enabled = false;
  std::chrono::milliseconds quietStart{500};
  std::string toolName;
  std::chrono::steady_clock::time_point start;
  std::chrono::steady_clock::time_point lastShown;
  bool shown = false;
  std::string counting;  // the counted work under way, timed from countStart
  std::chrono::steady_clock::time_point countStart;
};

// Shown only when `toTerminal` (standard error is a terminal, and the user
// did not ask for quiet).
ProgressMeter startProgress(bool toTerminal, std::string toolName = "");
// What is being done; a new stage is shown at once, once half a second has gone.
void showStage(ProgressMeter& meter, const char* what);
// `done` of `total`, a few times a second once half a second has gone.
void showProgress(ProgressMeter& meter, const char* what, long done, long total);
// Wipes the progress line if one is shown.
void endProgress(ProgressMeter& meter);

// The line of counted work: "TOOL: WHAT [bar] DONE/TOTAL, TIME", TIME the
// time left extrapolated from the time so far ("estimating" before the
// first is done, "done" at the end); the bar narrows so that the line keeps
// within 79 columns.
// REQUIRES: 0 <= done <= total.
std::string progressLine(std::string_view toolName, std::string_view what, long done,
                         long total, double elapsedSeconds);
// Seconds as "m:ss", or "h:mm:ss" from an hour up.
std::string clockText(long seconds);

}  // namespace varlune
