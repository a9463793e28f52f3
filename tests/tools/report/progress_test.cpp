// Progress on standard error: only for a terminal, only once the work has
// taken half a second, and cleared at the end.
#include "tools/report/progress.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace varlune::testing {
namespace {

// What the calls write to standard error.
template <typename Calls>
std::string standardErrorOf(Calls calls) {
  int ends[2];
  EXPECT_EQ(::pipe(ends), 0);
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(ends[1], STDERR_FILENO);
  calls();
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  ::close(ends[1]);
  std::string written;
  char buffer[512];
  for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
    written.append(buffer, static_cast<std::size_t>(got));
  ::close(ends[0]);
  return written;
}

ProgressMeter startedLongAgo(bool toTerminal) {
  ProgressMeter meter = startProgress(toTerminal);
  meter.start -= std::chrono::seconds(1);
  return meter;
}

TEST(Progress, ShownOnATerminalOnceHalfASecondHasGoneAndClearedAtTheEnd) {
  ProgressMeter meter = startedLongAgo(true);
  EXPECT_EQ(standardErrorOf([&] {
              showStage(meter, "computing the first pass");
              showProgress(meter, "aligning word pairs:", 128, 1024);  // too soon after
              meter.lastShown -= std::chrono::seconds(1);
              showProgress(meter, "aligning word pairs:", 256, 1024);
              showProgress(meter, "aligning word pairs:", 512, 1024);  // too soon after
              showStage(meter, "writing");  // a new stage at once
              endProgress(meter);
            }),
            "\rvarlune-report: computing the first pass...\x1b[K"
            "\rvarlune-report: aligning word pairs: 256 of 1024 (25%)\x1b[K"
            "\rvarlune-report: writing...\x1b[K"
            "\r\x1b[K");
}

TEST(Progress, NothingForQuickWorkOrAnythingButATerminal) {
  ProgressMeter quick = startProgress(true);
  ProgressMeter notTerminal = startedLongAgo(false);
  EXPECT_EQ(standardErrorOf([&] {
              for (ProgressMeter* meter : {&quick, &notTerminal}) {
                showStage(*meter, "computing the first pass");
                showProgress(*meter, "aligning word pairs:", 1, 2);
                endProgress(*meter);
              }
            }),
            "");
}

}  // namespace
}  // namespace varlune::testing
