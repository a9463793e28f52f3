/*
 * Feeds scripted key bytes to a Console and checks what the key, line and number readers return,
 * what is left on its screen model and which exit code ends the run. Readings on one Console
 * consume the same script in turn, so the order of calls decides which bytes a reading gets. The
 * line reader echoes and edits on the screen, and the number reader takes its numbers from such
 * entered lines. A run ends by a ProgramExit exception, which the tests catch to look at the code
 * it carries.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/keys.h"

namespace varlune {
namespace {

std::string trimmed(const ScreenModel& screen, int row) {
  std::string text = rowText(screen, row);
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is the
  // empty string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The action's own result is dropped: only a ProgramExit counts, and returning normally is
// recorded as a failure. Being a plain function pointer, the parameter takes readKey itself or a
// lambda without captures.
int exitCodeOf(Console& console, int (*action)(Console&)) {
  try {
    action(console);
  } catch (const ProgramExit& exit) {
    return exit.exitCode;
  }
  ADD_FAILURE() << "the run did not end";
  return -1;
}

TEST(ReadKey, CharactersThenZeroAndScanCodes) {
  Console console = scriptedConsole("x\x1B[A\x1B[6~\x1B[D\x1BOP\x1B[21~\x1B[3~\r\n\x7F\x1B");
  std::vector<int> keys;
  // Six special keys give two values each and x, Enter, Backspace and Escape one each: 16
  // readings. CR LF counts as a single 13, and the last ESC is a key of its own because nothing
  // follows it.
  for (int i = 0; i < 16; ++i) keys.push_back(readKey(console));
  EXPECT_EQ(keys, (std::vector<int>{'x', 0, scanUp, 0, scanPageDown, 0, scanLeft, 0, scanF1, 0,
                                    scanF10, 0, scanDelete, 13, 8, 27}));
}

TEST(ReadKey, EndOfInputAndCtrlCEndTheRun) {
  Console ended = scriptedConsole("a");
  EXPECT_EQ(readKey(ended), 'a');
  EXPECT_EQ(exitCodeOf(ended, readKey), 0);
  Console interrupted = scriptedConsole("\x03z");
  // Ctrl-C ends the run although z is still waiting, and with 130 where the end of input gives 0.
  EXPECT_EQ(exitCodeOf(interrupted, readKey), 130);
}

TEST(UpperCase, OnlyLowerCaseLettersChange) {
  EXPECT_EQ(upperCase('a'), 'A');
  EXPECT_EQ(upperCase('z'), 'Z');
  EXPECT_EQ(upperCase('Q'), 'Q');
  EXPECT_EQ(upperCase('1'), '1');
  EXPECT_EQ(upperCase(0), 0);
  EXPECT_EQ(upperCase(0xE9), 0xE9);
}

struct LineCase {
  std::string keys;
  std::string line;
  std::string shown;  // row 1 after the line was entered
};

TEST(ReadKeyboardLine, EditingTable) {
  // Some literals are split because a hex escape takes in every hex digit after it: "\x7Fc" would
  // be one escape, not a Backspace and a c.
  const LineCase cases[] = {
      {"abc\r", "abc", "abc"},
      {"abc\n", "abc", "abc"},
      {"ab\x7F" "c\r", "ac", "ac"},
      {"ab\x08\x08\x08x\r", "x", "x"},
      {"\x7F" "ab\r", "ab", "ab"},
      {"abc\x1B" "de\r", "de", "de"},
      {"a\x01\x09\x1A\x1F" "b\r", "ab", "ab"},
      {"a\x1B[Ab\x1B[5~c\x1B[Dd\r", "abcd", "abcd"},
      {"e\xCC\x81x\r", "e\xCC\x81x", "e\xCC\x81x"},
      {"\xC3\xA9\x7F" "a\r", "a", "a"},
      {"\r", "", ""},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    Console console = scriptedConsole(c.keys);
    // The prompt marks where editing must stop: surplus Backspaces and Escape leave the ">" in
    // place.
    writeText(console.screen, ">");
    EXPECT_EQ(readKeyboardLine(console), c.line);
    EXPECT_EQ(trimmed(console.screen, 1), ">" + c.shown);
    EXPECT_EQ(console.screen.cursorColumn, 1);
    EXPECT_EQ(console.screen.cursorRow, 2);
  }
}

// If the LF after the CR counted as another Enter, the second reading would return an empty line.
TEST(ReadKeyboardLine, CrLfIsOneEnter) {
  Console console = scriptedConsole("ab\r\ncd\r");
  EXPECT_EQ(readKeyboardLine(console), "ab");
  EXPECT_EQ(readKeyboardLine(console), "cd");
  EXPECT_EQ(trimmed(console.screen, 2), "cd");
}

TEST(ReadKeyboardLine, AtMost126CharactersAcrossWrappedRows) {
  // Of the 130 letters 126 are taken; the Backspace then removes one of those, leaving 125, which
  // fill row 1 with 80 and row 2 with 45.
  Console console = scriptedConsole(std::string(130, 'a') + "\x7F\r");
  EXPECT_EQ(readKeyboardLine(console), std::string(125, 'a'));
  EXPECT_EQ(trimmed(console.screen, 1), std::string(80, 'a'));
  EXPECT_EQ(trimmed(console.screen, 2), std::string(45, 'a'));
  EXPECT_EQ(console.screen.cursorRow, 3);
}

TEST(ReadKeyboardLine, EscapeClearsAWrappedLineAfterAScroll) {
  // After the 70 dashes, 10 letters fit on row 24, 80 on row 25 and 5 need a further row. Escape
  // must therefore find the start of the line one row higher than where typing began.
  Console console = scriptedConsole(std::string(95, 'b') + "\x1B" "ok\r");
  moveCursor(console.screen, 1, 24);
  writeText(console.screen, std::string(70, '-'));
  EXPECT_EQ(readKeyboardLine(console), "ok");
  // The line wrapped onto row 25 and then below it, which scrolled once.
  EXPECT_EQ(trimmed(console.screen, 23), std::string(70, '-') + "ok");
  EXPECT_EQ(trimmed(console.screen, 24), "");
  EXPECT_EQ(trimmed(console.screen, 25), "");
  EXPECT_EQ(console.screen.cursorRow, 24);
}

TEST(ReadKeyboardLine, EndOfInputEndsTheRun) {
  Console console = scriptedConsole("abc");
  // The unfinished "abc" is not returned as a line.
  EXPECT_EQ(exitCodeOf(console, [](Console& c) { return static_cast<int>(readKeyboardLine(c).size()); }),
            0);
}

struct NumberCase {
  std::string keys;
  std::vector<int> values;  // one per reading
  std::vector<bool> read;  // whether each reading read a number
};

TEST(ReadKeyboardNumber, Table) {
  // With 31 zeros the 7 is the 32nd character, and the xyz after it no longer makes the reading
  // fail as the x in "12x" does.
  const std::string zeros(31, '0');
  // Numbers out of range are clamped to the 16-bit limits, "$" introduces hexadecimal, and blank
  // lines are skipped. In "x 9" the failed reading uses up only the x, so the next one still gets
  // 9.
  const NumberCase cases[] = {
      {"12\r", {12}, {true}},
      {"+7\r", {7}, {true}},
      {"-32768\r", {-32768}, {true}},
      {"$1F\r", {31}, {true}},
      {"$ff\r", {255}, {true}},
      {"40000\r", {32767}, {true}},
      {"-99999999999999999999999\r", {-32768}, {true}},
      {"abc\r", {0}, {false}},
      {"12x\r", {0}, {false}},
      {"$\r", {0}, {false}},
      {"-\r", {0}, {false}},
      {"\r   \r\x09 5\r", {5}, {true}},
      {"3 -4\r", {3, -4}, {true, true}},
      {"x 9\r", {0, 9}, {false, true}},
      {zeros + "7xyz\r", {7}, {true}},
      {"1\r2\r", {1, 2}, {true, true}},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    Console console = scriptedConsole(c.keys);
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      // Starting from -1 shows that a failed reading stores 0 and does not leave the variable as
      // it was.
      std::int16_t value = -1;
      EXPECT_EQ(readKeyboardNumber(console, value), c.read[i]);
      EXPECT_EQ(value, c.values[i]);
    }
  }
}

TEST(ReadKeyboardNumber, AnEmptyLineMovesOnAndWaitsForAnother) {
  Console console = scriptedConsole("\r42\r");
  moveCursor(console.screen, 1, 24);
  writeText(console.screen, "Jump to word pair #");
  std::int16_t value = 0;
  EXPECT_TRUE(readKeyboardNumber(console, value));
  EXPECT_EQ(value, 42);
  // The empty line ended on row 25; ending the next one scrolled the screen.
  EXPECT_EQ(trimmed(console.screen, 23), "Jump to word pair #");
  EXPECT_EQ(trimmed(console.screen, 24), "42");
  EXPECT_EQ(console.screen.cursorRow, 25);
}

// A failed reading leaves nothing behind: the next one reads on.
TEST(ReadKeyboardNumber, AFailedReadingDoesNotSpoilTheNext) {
  Console console = scriptedConsole("no\r8\r");
  std::int16_t value = -1;
  EXPECT_FALSE(readKeyboardNumber(console, value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(readKeyboardNumber(console, value));
  EXPECT_EQ(value, 8);
}

TEST(StopProgram, WritesTheMessageAndEndsWithTheErrorNumber) {
  Console console = scriptedConsole("");
  writeText(console.screen, "Reading...");
  endLine(console.screen);
  try {
    stopProgram(console, 2, "opening \"a\x1B.txt\"");
    FAIL() << "no stop";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.exitCode, 2);
  }
  // The ESC inside the message is shown as a left arrow, a visible character in place of the
  // control byte.
  EXPECT_EQ(trimmed(console.screen, 2), "Runtime error 2 at opening \"a\xE2\x86\x90.txt\".");
  EXPECT_EQ(console.screen.cursorRow, 3);
  try {
    endProgram(console, 0);
    FAIL() << "no end";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.exitCode, 0);
  }
}

// The message goes where the cursor stands: after a progress text that is
// still open it follows on the same row and wraps at column 80.
TEST(StopProgram, FollowsAnOpenProgressTextOnItsRow) {
  Console console = scriptedConsole("");
  const std::string progress = "Reading from file \"list.txt\". Be patient...";
  const std::string stop = "Runtime error 106 at reading the word count of \"list.txt\" (line 2).";
  writeText(console.screen, progress);
  EXPECT_THROW(stopProgram(console, 106, "reading the word count of \"list.txt\" (line 2)"),
               ProgramExit);
  // 43 characters of progress and 67 of message make 110: 80 on row 1, and 30 on row 2.
  const std::string both = progress + stop;
  EXPECT_EQ(trimmed(console.screen, 1), both.substr(0, screenColumns));
  EXPECT_EQ(trimmed(console.screen, 2), both.substr(screenColumns));
  EXPECT_EQ(console.screen.cursorRow, 3);
  EXPECT_EQ(console.screen.cursorColumn, 1);
}

}  // namespace
}  // namespace varlune
