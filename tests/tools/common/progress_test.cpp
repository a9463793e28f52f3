// The one progress line: only for a terminal, only once the work has taken
// half a second, a few times a second, wiped at the end; the bar, the count
// and the time left within 79 columns.
#include "tools/common/progress.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace varlune {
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
  ProgressMeter meter = startProgress(toTerminal, "tool");
  meter.start -= std::chrono::seconds(1);
  return meter;
}

TEST(Progress, ShownOnATerminalOnceHalfASecondHasGoneAndWipedAtTheEnd) {
  ProgressMeter meter = startedLongAgo(true);
  const std::string shown = standardErrorOf([&] {
    showStage(meter, "computing the first pass");
    showProgress(meter, "aligning word pairs", 128, 1024);  // too soon after
    meter.lastShown -= std::chrono::seconds(1);
    showProgress(meter, "aligning word pairs", 256, 1024);
    showProgress(meter, "aligning word pairs", 512, 1024);  // too soon after
    showStage(meter, "writing");  // a new stage at once
    endProgress(meter);
  });
  EXPECT_EQ(shown.substr(0, shown.find("\r", 1)), "\rtool: computing the first pass...\x1b[K");
  EXPECT_NE(shown.find("\rtool: aligning word pairs [######..................]  256/1024, "),
            std::string::npos)
      << shown;
  EXPECT_EQ(shown.find(" 512/1024"), std::string::npos);
  EXPECT_TRUE(shown.ends_with("\rtool: writing...\x1b[K\r\x1b[K")) << shown;
}

TEST(Progress, NothingForQuickWorkOrAnythingButATerminal) {
  ProgressMeter quick = startProgress(true, "tool");
  ProgressMeter notTerminal = startedLongAgo(false);
  EXPECT_EQ(standardErrorOf([&] {
              for (ProgressMeter* meter : {&quick, &notTerminal}) {
                showStage(*meter, "computing the first pass");
                showProgress(*meter, "aligning word pairs", 1, 2);
                endProgress(*meter);
              }
            }),
            "");
}

TEST(Progress, ClockText) {
  EXPECT_EQ(clockText(0), "0:00");
  EXPECT_EQ(clockText(59), "0:59");
  EXPECT_EQ(clockText(61), "1:01");
  EXPECT_EQ(clockText(3600), "1:00:00");
  EXPECT_EQ(clockText(3723), "1:02:03");
  EXPECT_EQ(clockText(-5), "0:00");
}

TEST(Progress, LineShowsBarCountAndTimeLeftWithin79Columns) {
  EXPECT_EQ(progressLine("t", "comparing", 0, 171, 0.0),
            "t: comparing [........................]   0/171, estimating");
  // A quarter in 10 s: 30 s to go.
  EXPECT_EQ(progressLine("t", "comparing", 4975, 19900, 10.0),
            "t: comparing [######..................]  4975/19900, 0:30 left");
  EXPECT_EQ(progressLine("t", "comparing", 171, 171, 0.8),
            "t: comparing [########################] 171/171, done");
  for (long done : {1L, 999998L})
    EXPECT_LE(progressLine("varlune-report", "comparing language pairs", done, 999999, 1e5).size(),
              79u);
}

}  // namespace
}  // namespace varlune
