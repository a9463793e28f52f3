/*
 * Drives the screen model as plain data, without a terminal: each test starts from a fresh
 * ScreenModel, writes through its functions and reads the rows, cells or cursor back. Rows and
 * columns count from 1 in the functions, while cells and rowDirty count from 0, so row 1 is
 * cells[0]. The cursor moves on with each write, so the order of calls in a test decides where
 * text lands. Rows are mostly compared without their trailing blanks.
 */
#include "text/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace varlune {
namespace {

// On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is the
// empty string and not the whole row.
std::string trimmed(const ScreenModel& screen, int row) {
  std::string text = rowText(screen, row);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

void expectCursor(const ScreenModel& screen, int column, int row) {
  EXPECT_EQ(screen.cursorColumn, column);
  EXPECT_EQ(screen.cursorRow, row);
}

TEST(ScreenModel, RowTextIsEightyColumnsWithBlanksAsSpaces) {
  ScreenModel screen;
  moveCursor(screen, 3, 2);
  writeText(screen, "ab");
  EXPECT_EQ(rowText(screen, 2), "  ab" + std::string(76, ' '));
  EXPECT_EQ(rowText(screen, 1), std::string(80, ' '));
}

TEST(ScreenModel, MoveCursorClampsIntoTheScreen) {
  ScreenModel screen;
  moveCursor(screen, 0, -4);
  expectCursor(screen, 1, 1);
  moveCursor(screen, 81, 26);
  expectCursor(screen, 80, 25);
  moveCursor(screen, 40, 12);
  expectCursor(screen, 40, 12);
}

TEST(ScreenModel, WritingPastColumnEightyWrapsToTheNextRow) {
  ScreenModel screen;
  moveCursor(screen, 79, 3);
  writeText(screen, "xyz");
  // The row is ASCII, so byte 78 is column 79: x and y fill columns 79 and 80, and z goes on to
  // the next row.
  EXPECT_EQ(rowText(screen, 3).substr(78), "xy");
  EXPECT_EQ(trimmed(screen, 4), "z");
  expectCursor(screen, 2, 4);
}

TEST(ScreenModel, AFullLineThenEndLineLeavesAnEmptyRow) {
  ScreenModel screen;
  writeText(screen, std::string(80, 'a'));
  // The 80th letter has already moved the cursor to row 2, so endLine goes on to row 3 and leaves
  // row 2 empty.
  expectCursor(screen, 1, 2);
  endLine(screen);
  writeText(screen, "b");
  EXPECT_EQ(trimmed(screen, 2), "");
  EXPECT_EQ(trimmed(screen, 3), "b");
}

TEST(ScreenModel, WritingTheLastCellScrollsAtOnce) {
  ScreenModel screen;
  writeText(screen, "top");
  moveCursor(screen, 1, 2);
  writeText(screen, "second");
  moveCursor(screen, 80, 25);
  writeText(screen, "z");
  EXPECT_EQ(trimmed(screen, 1), "second");
  EXPECT_EQ(rowText(screen, 24).back(), 'z');
  EXPECT_EQ(trimmed(screen, 25), "");
  expectCursor(screen, 1, 25);
}

TEST(ScreenModel, EndLineOnTheLastRowScrolls) {
  ScreenModel screen;
  for (int line = 1; line <= 27; ++line) {
    writeNumber(screen, line, 0);
    endLine(screen);
  }
  EXPECT_EQ(trimmed(screen, 1), "4");
  EXPECT_EQ(trimmed(screen, 24), "27");
  EXPECT_EQ(trimmed(screen, 25), "");
  expectCursor(screen, 1, 25);
}

TEST(ScreenModel, ClearToEndOfLineBlanksTheRestAndKeepsTheCursor) {
  ScreenModel screen;
  writeText(screen, "abcdef");
  moveCursor(screen, 1, 2);
  writeText(screen, "below");
  moveCursor(screen, 3, 1);
  // The writes above touched both rows; resetting the marks here leaves only those that
  // clearToEndOfLine sets.
  screen.rowDirty.fill(false);
  clearToEndOfLine(screen);
  EXPECT_EQ(trimmed(screen, 1), "ab");
  EXPECT_EQ(trimmed(screen, 2), "below");
  expectCursor(screen, 3, 1);
  EXPECT_TRUE(screen.rowDirty[0]);
  EXPECT_FALSE(screen.rowDirty[1]);
}

TEST(ScreenModel, ClearScreenBlanksAllAndHomesTheCursor) {
  ScreenModel screen;
  moveCursor(screen, 10, 10);
  writeText(screen, "gone");
  clearScreen(screen);
  for (int row = 1; row <= screenRows; ++row) EXPECT_EQ(trimmed(screen, row), "");
  expectCursor(screen, 1, 1);
}

TEST(ScreenModel, NumbersAndLettersInAWidth) {
  struct Case {
    long long value;
    int width;
    std::string text;
  };
  const Case cases[] = {
      {7, 4, "   7"}, {99, 4, "  99"}, {-5, 3, " -5"}, {12345, 3, "12345"},
      {42, 0, "42"},   {0, 1, "0"},     {-32768, 0, "-32768"},
  };
  for (const Case& c : cases) {
    ScreenModel screen;
    writeNumber(screen, c.value, c.width);
    EXPECT_EQ(trimmed(screen, 1), c.text) << c.value << " in " << c.width;
  }
  ScreenModel screen;
  // The width counts columns and not bytes: the letter has three bytes but takes one column, so
  // three spaces precede it. With x in column 5 the cursor stops at 6.
  writeLetter(screen, "e\xCC\x81", 4);
  writeLetter(screen, "x", 0);
  EXPECT_EQ(trimmed(screen, 1), "   e\xCC\x81x");
  expectCursor(screen, 6, 1);
}

TEST(ScreenModel, OneLetterPerCellAndNoControlByteInAnyCell) {
  ScreenModel screen;
  writeText(screen, "a\x1B[2Jb\r\nc\xFF" "e\xCC\x81");
  // a ← [ 2 J b ♪ ◙ c � é: each visible, each one cell.
  EXPECT_EQ(screen.cells[0][1].text, "\xE2\x86\x90");
  EXPECT_EQ(screen.cells[0][6].text, "\xE2\x99\xAA");
  EXPECT_EQ(screen.cells[0][7].text, "\xE2\x97\x99");
  EXPECT_EQ(screen.cells[0][9].text, "\xEF\xBF\xBD");
  EXPECT_EQ(screen.cells[0][10].text, "e\xCC\x81");
  expectCursor(screen, 12, 1);
  for (const ScreenCell& cell : screen.cells[0]) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and fail
    // the comparison.
    for (char byte : cell.text) EXPECT_GE(static_cast<unsigned char>(byte), 0x20);
  }
}

}  // namespace
}  // namespace varlune
