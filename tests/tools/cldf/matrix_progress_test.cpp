// The progress line: the bar, the count and the time left.
#include "tools/cldf/matrix_progress.h"

#include <gtest/gtest.h>

namespace varlune {
namespace {

TEST(MatrixProgress, ClockText) {
  EXPECT_EQ(clockText(0), "0:00");
  EXPECT_EQ(clockText(59), "0:59");
  EXPECT_EQ(clockText(61), "1:01");
  EXPECT_EQ(clockText(3600), "1:00:00");
  EXPECT_EQ(clockText(3723), "1:02:03");
  EXPECT_EQ(clockText(-5), "0:00");
}

TEST(MatrixProgress, LineShowsBarCountAndTimeLeft) {
  EXPECT_EQ(progressLine(0, 171, 0.0),
            "Comparing pairs [........................]   0/171, estimating");
  // A quarter in 10 s: 30 s to go.
  EXPECT_EQ(progressLine(4975, 19900, 10.0),
            "Comparing pairs [######..................]  4975/19900, 0:30 left");
  EXPECT_EQ(progressLine(171, 171, 0.8),
            "Comparing pairs [########################] 171/171, done");
}

TEST(MatrixProgress, LineFitsTheTerminalForLargeCounts) {
  EXPECT_LE(progressLine(1, 999999, 1.0).size(), 79u);
  EXPECT_LE(progressLine(999998, 999999, 100000.0).size(), 79u);
}

}  // namespace
}  // namespace varlune
