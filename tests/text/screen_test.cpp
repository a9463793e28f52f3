#include "text/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "text/letters_text.h"

namespace varlune {
namespace {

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
  EXPECT_EQ(rowText(screen, 3).substr(78), "xy");
  EXPECT_EQ(trimmed(screen, 4), "z");
  expectCursor(screen, 2, 4);
}

TEST(ScreenModel, AFullLineThenEndLineLeavesAnEmptyRow) {
  ScreenModel screen;
  writeText(screen, std::string(80, 'a'));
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

// Scrolled many times round: every row shows what was written to it, the
// rows that scrolled in are blank, and clearing, moving and erasing work on
// the rows as shown.
TEST(ScreenModel, ScrollingRoundAndRoundKeepsEveryRowInPlace) {
  ScreenModel screen;
  for (int line = 1; line <= 1000; ++line) {
    writeNumber(screen, line, 0);
    endLine(screen);
  }
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(trimmed(screen, row), std::to_string(976 + row));
  EXPECT_EQ(trimmed(screen, 25), "");
  moveCursor(screen, 3, 10);
  screen.rowDirty.fill(false);
  clearToEndOfLine(screen);
  EXPECT_EQ(trimmed(screen, 10), "98");
  EXPECT_TRUE(screen.rowDirty[9]);
  EXPECT_EQ(std::count(screen.rowDirty.begin(), screen.rowDirty.end(), true), 1);
  moveCursor(screen, 1, 25);
  writeText(screen, std::string(81, 'w'));
  EXPECT_EQ(trimmed(screen, 23), "1000");
  EXPECT_EQ(trimmed(screen, 24), std::string(80, 'w'));
  EXPECT_EQ(trimmed(screen, 25), "w");
  clearScreen(screen);
  writeText(screen, "home");
  EXPECT_EQ(trimmed(screen, 1), "home");
  for (int row = 2; row <= screenRows; ++row) EXPECT_EQ(trimmed(screen, row), "");
}

// Text of printable ASCII, marks, controls, CR LF, bytes that are not UTF-8
// and letters beyond ASCII, at random: each cell holds what the letter-by-
// letter way gives, whether or not the plain ASCII path took the byte.
TEST(ScreenModel, PlainAsciiGoesIntoTheCellsAsLetterByLetter) {
  const std::string_view pieces[] = {"a", "Z", " ", "~", "7", "\xCC\x81", "\xE2\x80\x8D",
                                     "\r", "\n", "\x1B", "\x7F", "\xFF", "\xC3\xA9", "\xE4\xB8\xAD",
                                     "\xF0\x9F\x87\xAB"};
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 60);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int k = length(random); k > 0; --k) text += pieces[pick(random) % (round % 2 ? 5 : std::size(pieces))];
    ScreenModel screen;
    writeText(screen, text);
    std::vector<std::string> expected;
    std::vector<std::string_view> letters;
    splitLetters(text, TextEncoding::utf8, letters);
    for (std::string_view letter : letters) {
      if (letter.size() > 1 && static_cast<unsigned char>(letter.front()) < 0x20) {
        for (char byte : letter) expected.push_back(visibleLetter(std::string_view(&byte, 1)));
      } else {
        expected.push_back(visibleLetter(letter));
      }
    }
    ASSERT_LE(expected.size(), 2u * screenColumns);
    for (std::size_t k = 0; k < expected.size(); ++k) {
      const ScreenRow& row = screenRow(screen, static_cast<int>(k / screenColumns) + 1);
      EXPECT_EQ(row[k % screenColumns].text, expected[k]) << "letter " << k << " of " << text;
    }
    EXPECT_EQ(screen.cursorColumn, static_cast<int>(expected.size() % screenColumns) + 1);
  }
}

TEST(ScreenModel, ClearToEndOfLineBlanksTheRestAndKeepsTheCursor) {
  ScreenModel screen;
  writeText(screen, "abcdef");
  moveCursor(screen, 1, 2);
  writeText(screen, "below");
  moveCursor(screen, 3, 1);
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
  writeLetter(screen, "e\xCC\x81", 4);
  writeLetter(screen, "x", 0);
  EXPECT_EQ(trimmed(screen, 1), "   e\xCC\x81x");
  expectCursor(screen, 6, 1);
}

TEST(ScreenModel, OneLetterPerCellAndNoControlByteInAnyCell) {
  ScreenModel screen;
  writeText(screen, "a\x1B[2Jb\r\nc\xFF" "e\xCC\x81");
  // a ← [ 2 J b ♪ ◙ c � é: each visible, each one cell.
  EXPECT_EQ(screenRow(screen, 1)[1].text, "\xE2\x86\x90");
  EXPECT_EQ(screenRow(screen, 1)[6].text, "\xE2\x99\xAA");
  EXPECT_EQ(screenRow(screen, 1)[7].text, "\xE2\x97\x99");
  EXPECT_EQ(screenRow(screen, 1)[9].text, "\xEF\xBF\xBD");
  EXPECT_EQ(screenRow(screen, 1)[10].text, "e\xCC\x81");
  expectCursor(screen, 12, 1);
  for (const ScreenCell& cell : screenRow(screen, 1)) {
    for (char byte : cell.text) EXPECT_GE(static_cast<unsigned char>(byte), 0x20);
  }
}

}  // namespace
}  // namespace varlune
