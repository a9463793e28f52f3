#include "console/painter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace varlune {
namespace {

// The painter's bytes for the model, as the terminal would be sent them;
// the rows painted are taken to show the model from then on.
struct Painter : testing::Test {
  TerminalPicture picture;
  ScreenModel screen;

  std::string painted() {
    std::string out = paintBytes(screen, picture);
    screen.rowDirty.fill(false);
    return out;
  }
};

// Drops the painter's own control sequences: ESC [, parameters, one letter.
std::string withoutPainterSequences(const std::string& out) {
  std::string text;
  std::size_t at = 0;
  while (at < out.size()) {
    if (out.compare(at, 2, "\x1B[") != 0) {
      text += out[at++];
      continue;
    }
    at += 2;
    while (at < out.size() && (std::isdigit(static_cast<unsigned char>(out[at])) ||
                               out[at] == ';' || out[at] == '?')) {
      ++at;
    }
    if (at < out.size() && std::isalpha(static_cast<unsigned char>(out[at]))) ++at;
  }
  return text;
}

TEST_F(Painter, NoControlByteOfTheTextReachesTheTerminal) {
  writeText(screen, "a\x1B[2Jb\x07\x9B\r\n");
  screen.cells[1][0].text = "\x1B]0;title\x07";  // even one put in a cell directly
  std::string out = painted();
  EXPECT_EQ(out.find("\x1B[2Jb"), std::string::npos);  // the text's own sequence
  std::string text = withoutPainterSequences(out);
  for (char byte : text) {
    auto code = static_cast<unsigned char>(byte);
    EXPECT_TRUE(code >= 0x20 && code != 0x7F) << "raw byte " << int(code);
  }
  EXPECT_NE(text.find("a\xE2\x86\x90[2Jb\xE2\x80\xA2\xEF\xBF\xBD\xE2\x99\xAA\xE2\x97\x99"),
            std::string::npos);
}

TEST_F(Painter, EachLetterStandsInItsOwnColumn) {
  writeText(screen, "\xE6\xBC\xA2x\xE2\x80\x8By");  // wide, plain, zero-width, plain
  std::string out = painted();
  EXPECT_NE(out.find("\x1B[1;1H\xE6\xBC\xA2\x1B[1;2Hx \xE2\x80\x8B\x1B[1;4Hy"), std::string::npos);
}

// Painting the blank beside a wide letter would overwrite its right half,
// and the terminal would erase the letter.
TEST_F(Painter, AWideLetterStandsOnTheBlankToItsRight) {
  writeText(screen, "\xE6\xB0\xB4 x\xE5\xB1\xB1");  // wide, blank, plain, wide at the end
  std::string out = painted();
  EXPECT_NE(out.find("\x1B[1;1H\xE6\xB0\xB4\x1B[1;3Hx\xE5\xB1\xB1\x1B[1;6H "), std::string::npos)
      << ::testing::PrintToString(out);
}

TEST_F(Painter, OnlyChangedRowsArePaintedAndTheCursorFollows) {
  writeText(screen, "first");
  std::string full = painted();
  EXPECT_NE(full.find("\x1B[?7l"), std::string::npos);  // the bottom right cell never scrolls
  EXPECT_NE(full.find("\x1B[25;1H"), std::string::npos);
  moveCursor(screen, 1, 3);
  writeText(screen, "third");
  moveCursor(screen, 7, 3);
  writeText(screen, "third");  // a dirty row that shows what it did is left alone the next time
  std::string update = painted();
  EXPECT_NE(update.find("\x1B[3;1Hthird"), std::string::npos);
  EXPECT_EQ(update.find("\x1B[1;1H"), std::string::npos);
  EXPECT_NE(update.find("\x1B[3;12H\x1B[?25h"), std::string::npos);
  screen.rowDirty[2] = true;
  EXPECT_EQ(painted().find("\x1B[3;1H"), std::string::npos);
}

TEST_F(Painter, ASmallTerminalShowsThePartThatHoldsTheCursor) {
  picture.rows = 10;
  for (int row = 1; row <= screenRows; ++row) {
    moveCursor(screen, 1, row);
    std::string label = std::to_string(row);
    if (row < 10) label.insert(0, 1, '0');
    writeText(screen, "r" + label);
  }
  moveCursor(screen, 5, 20);
  std::string out = painted();
  EXPECT_NE(out.find("\x1B[1;1Hr11"), std::string::npos);
  EXPECT_NE(out.find("\x1B[10;1Hr20"), std::string::npos);
  EXPECT_EQ(out.find("r10"), std::string::npos);
  EXPECT_EQ(out.find("r21"), std::string::npos);
  EXPECT_NE(out.find("\x1B[10;5H"), std::string::npos);
}

// What the shell gets back: the cursor below the last row that shows
// anything, or a new line below a screen that is full to the bottom.
TEST_F(Painter, LeavingPutsTheCursorBelowWhatIsShown) {
  const std::string wrapAndCursorOn = "\x1B[?7h\x1B[?25h";
  EXPECT_EQ(leavingBytes(picture), wrapAndCursorOn + "\x1B[1;1H");
  writeText(screen, "top");
  painted();
  EXPECT_EQ(leavingBytes(picture).substr(wrapAndCursorOn.size()), "\x1B[2;1H");
  moveCursor(screen, 1, 25);
  writeText(screen, "bottom");
  painted();
  EXPECT_EQ(leavingBytes(picture).substr(wrapAndCursorOn.size()), "\x1B[25;1H\r\n");
}

// A terminal larger than the model: the part beyond it is erased at a full
// repaint, so nothing of an earlier program stays in sight.
TEST_F(Painter, ALargerTerminalHasWhatLiesBeyondTheModelErased) {
  picture.rows = 40;
  picture.columns = 100;
  writeText(screen, "x");
  std::string full = painted();
  EXPECT_NE(full.find("\x1B[1;81H\x1B[K"), std::string::npos);
  EXPECT_NE(full.find("\x1B[26;1H\x1B[J"), std::string::npos);
  moveCursor(screen, 1, 2);
  writeText(screen, "y");
  std::string update = painted();
  EXPECT_EQ(update.find("\x1B[K"), std::string::npos);
  EXPECT_EQ(update.find("\x1B[J"), std::string::npos);
}

}  // namespace
}  // namespace varlune
