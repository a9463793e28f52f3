/*
 * These tests pin down the fixed text screens: how a line is centred, which row each title and
 * closing line stands on, and where the cursor is left. The centring cases use a width of 60, and
 * the same indents (26 for the program's name, 29 for "by") return in the screen tests. A change
 * to the centring therefore shows up in both places.
 */
#include "flow/screens.h"

#include <gtest/gtest.h>

#include "support/run_fixture.h"

namespace varlune {
namespace {

using testing::trimmedRow;

TEST(CentreText, HalvesTheDifferenceAndDropsTheRemainder) {
  struct Case {
    std::string text;
    std::size_t leadingSpaces;
  };
  // The indent is half of 60 less the letter count, rounded down: "VARLUNE" has 7 letters, 53 / 2
  // gives 26. A text of 59 letters or more gets none, and nothing is added after the text.
  const Case cases[] = {
      {"", 30},
      {"VARLUNE", 26},
      {"by", 29},
      {"This version December 1991 for PCs", 13},
      {"That was", 26},
      {std::string(58, 'x'), 1},
      {std::string(59, 'x'), 0},
      {std::string(75, 'x'), 0},
      {"ŋʃə", 28},  // letters, not bytes, are counted
  };
  for (const Case& entry : cases) {
    std::string centred = centreText(60, entry.text);
    EXPECT_EQ(centred, std::string(entry.leadingSpaces, ' ') + entry.text) << entry.text;
  }
}

TEST(TitleScreen, RowsAndCursorForThePrompt) {
  ScreenModel screen;
  clearScreen(screen);
  showTitleScreen(screen);
  EXPECT_EQ(trimmedRow(screen, 1), std::string(26, ' ') + "VARLUNE");
  EXPECT_EQ(trimmedRow(screen, 2), std::string(29, ' ') + "by");
  EXPECT_EQ(trimmedRow(screen, 4), "");
  EXPECT_EQ(trimmedRow(screen, 5), std::string(13, ' ') + "This version December 1991 for PCs");
  EXPECT_EQ(trimmedRow(screen, 7), "Given the names of two files containing the same wordlist");
  EXPECT_EQ(trimmedRow(screen, 8), "in two different languages, VARLUNE tries to figure out");
  EXPECT_EQ(trimmedRow(screen, 9), "which word pairs are varlune and which are not, on a simple");
  EXPECT_EQ(trimmedRow(screen, 10), "character-for-character basis.");
  EXPECT_EQ(trimmedRow(screen, 11), "");
  // Rows 12 and 13 need only hold some text; their wording is left free.
  EXPECT_NE(trimmedRow(screen, 12), "");
  EXPECT_NE(trimmedRow(screen, 13), "");
  EXPECT_EQ(trimmedRow(screen, 14), "Do not expect then anything but the barest of user interfaces.");
  EXPECT_EQ(trimmedRow(screen, 15), "");
  EXPECT_EQ(screen.cursorRow, 16);
  EXPECT_EQ(screen.cursorColumn, 1);
}

TEST(ClosingScreen, ClearsAndEndsOnRow13) {
  ScreenModel screen;
  // Puts text on row 1 first, so that the blank row below proves the closing screen clears what
  // was there.
  writeText(screen, "left over");
  showClosingScreen(screen);
  EXPECT_EQ(trimmedRow(screen, 1), "");
  EXPECT_EQ(trimmedRow(screen, 5), std::string(26, ' ') + "VARLUNE");
  EXPECT_EQ(trimmedRow(screen, 7), "an early prototype for a comparative-linguistic algorithm,");
  EXPECT_EQ(trimmedRow(screen, 8), "left idle since about 1983.");
  EXPECT_EQ(trimmedRow(screen, 10), "If you have questions or comments, my e-mail address is:");
  EXPECT_EQ(screen.cursorRow, 13);
}

}  // namespace
}  // namespace varlune
