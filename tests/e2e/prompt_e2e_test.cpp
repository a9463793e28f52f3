// The file prompt, the loader's stop and the terminal's state on the way
// out, seen through a real terminal.
#include <gtest/gtest.h>

#include <csignal>

#include "support/tmux_session.h"

namespace varlune::testing {
namespace {

// Searches the text of `stty -a`, which prints an option that is off with a minus in front, so the
// space before " echo " and " icanon " lets only the on form match. Empty text gives false: a mode
// that was never recorded fails too.
bool terminalIsSane(const std::string& mode) {
  return mode.find(" echo ") != std::string::npos &&
         mode.find(" icanon ") != std::string::npos && mode.find("-echo ") == std::string::npos;
}

struct PromptE2e : ::testing::Test {
  TmuxSession session;
  TempDirectory files;
  // Built through `files`, so it must stay declared after it.
  std::string good = files.write("good.txt", wordListText("Good", {"water", "fire"}));

  void SetUp() override {
    startProgram(session);
    // Without this wait, keys could be sent before the program asks for them. If it fails,
    // googletest skips the test body.
    ASSERT_TRUE(waitForText(session, "The first wordlist is in file:"));
  }
};

TEST_F(PromptE2e, TitleScreenAndPromptRows) {
  std::vector<std::string> rows = settledRows(session);
  ASSERT_GE(rows.size(), 16u);
  // The title lines are centred in 60 columns, not 80: "VARLUNE" has 7 letters, and (60 - 7) / 2
  // gives 26 spaces.
  EXPECT_EQ(rows[0], std::string(26, ' ') + "VARLUNE");
  EXPECT_EQ(rows[1], std::string(29, ' ') + "by");
  EXPECT_EQ(rows[4], std::string(13, ' ') + "This version December 1991 for PCs");
  EXPECT_EQ(rows[6], "Given the names of two files containing the same wordlist");
  EXPECT_EQ(rows[13], "Do not expect then anything but the barest of user interfaces.");
  EXPECT_EQ(rows[15], "The first wordlist is in file:");
}

TEST_F(PromptE2e, BothNamesWrongThenOneWrong) {
  typeText(session, "missing-one");
  pressKeys(session, "Enter");
  typeText(session, "missing-two");
  pressKeys(session, "Enter");
  ASSERT_TRUE(waitForText(session, "Try again:"));
  std::vector<std::string> rows = settledRows(session);
  EXPECT_EQ(rows[17], "I could not find \"missing-one\"");
  EXPECT_EQ(rows[18], "I could not find \"missing-two\"");
  EXPECT_EQ(rows[19], "");
  EXPECT_EQ(rows[20], "Try again:");
  EXPECT_EQ(rows[21], "The first wordlist is in file:");

  typeText(session, good);
  pressKeys(session, "Enter");
  typeText(session, "missing-three");
  pressKeys(session, "Enter");
  // "Try again:" is still on the screen from the first round, so waiting for it would succeed at
  // once; this message is new.
  ASSERT_TRUE(waitForText(session, "I could not find \"missing-three\""));
  rows = settledRows(session);
  ASSERT_EQ(rows.size(), 25u);  // the screen has scrolled up by two rows
  // Unscrolled, the second round would take rows 21 to 26, but the last row is 24, so its first
  // prompt moves from row 21 to 19.
  EXPECT_EQ(rows[19], "The first wordlist is in file: " + good);
  EXPECT_EQ(rows[20], "the other wordlist is in file: missing-three");
  EXPECT_EQ(rows[21], "I could not find \"missing-three\"");
  EXPECT_EQ(rows[22], "");
  EXPECT_EQ(rows[23], "Try again:");
  EXPECT_EQ(rows[24], "The first wordlist is in file:");
}

TEST_F(PromptE2e, EmptyFirstAnswerEndsWithExitCodeZero) {
  pressKeys(session, "Enter");
  EXPECT_EQ(waitForExit(session), 0);
  std::vector<std::string> rows = captureRows(session);
  EXPECT_EQ(rows[15], "The first wordlist is in file:");
  EXPECT_EQ(rows[16], "");  // nothing more written
  EXPECT_TRUE(terminalIsSane(terminalModeAfterExit(session)));
}

TEST_F(PromptE2e, EmptySecondAnswerEndsWithExitCodeZero) {
  // The first name exists, so only the empty second answer can end the program.
  typeText(session, good);
  pressKeys(session, "Enter");
  pressKeys(session, "Enter");
  EXPECT_EQ(waitForExit(session), 0);
  std::vector<std::string> rows = captureRows(session);
  EXPECT_EQ(rows[16], "the other wordlist is in file:");
  EXPECT_EQ(rows[17], "");
}

TEST_F(PromptE2e, AnswerOfSpacesIsTestedAsAName) {
  typeText(session, "   ");
  pressKeys(session, "Enter");
  typeText(session, good);
  pressKeys(session, "Enter");
  EXPECT_TRUE(waitForText(session, "I could not find \"   \""));
}

TEST_F(PromptE2e, CountThatIsNoNumberStopsWithError106) {
  std::string bad = files.write("bad.txt", "Bad\r\nmany\r\nwater\r\n");
  typeText(session, bad);
  pressKeys(session, "Enter");
  typeText(session, good);
  pressKeys(session, "Enter");
  // An empty optional equals no number, so a timeout fails here as well.
  EXPECT_EQ(waitForExit(session), 106);
  // The stop is written at the cursor: it follows the progress text on its
  // row and wraps at column 80 like any text.
  const std::string progress = "Reading from file \"" + bad + "\". Be patient...";
  const std::string stop =
      "Runtime error 106 at reading the word count of \"" + bad + "\" (line 2).";
  std::vector<std::string> rows = captureRows(session);
  std::string joined;
  // captureRows cuts trailing blanks; padding each row back to 80 joins a wrapped text into one
  // run again, so 100 characters lying as 80 and 20 are found whole. This needs rows of at most 80
  // bytes, which ASCII text gives.
  for (const std::string& row : rows) joined += row + std::string(80 - row.size(), ' ');
  EXPECT_NE(joined.find(progress + stop), std::string::npos) << joined;
  EXPECT_TRUE(terminalIsSane(terminalModeAfterExit(session)));
}

TEST_F(PromptE2e, CtrlCLeavesTheTerminalSane) {
  typeText(session, "half a na");
  pressKeys(session, "C-c");
  std::optional<int> exitCode = waitForExit(session);
  // The optional must hold a value before it is read below, where any code but 0 will do.
  ASSERT_TRUE(exitCode.has_value());
  EXPECT_NE(*exitCode, 0);
  EXPECT_TRUE(terminalIsSane(terminalModeAfterExit(session)));
}

TEST_F(PromptE2e, KillLeavesTheTerminalSane) {
  signalProgram(session, SIGTERM);
  std::optional<int> exitCode = waitForExit(session);
  ASSERT_TRUE(exitCode.has_value());
  // A shell reports a program ended by a signal as 128 plus its number: 143 for SIGTERM, which is
  // 15.
  EXPECT_EQ(*exitCode, 128 + SIGTERM);
  EXPECT_TRUE(terminalIsSane(terminalModeAfterExit(session)));
}

}  // namespace
}  // namespace varlune::testing
