#include "console/painter.h"

#include <algorithm>
#include <string_view>

#include "text/letters_text.h"

namespace varlune {

namespace {

constexpr std::string_view hideCursor = "\x1B[?25l";
constexpr std::string_view showCursor = "\x1B[?25h";
constexpr std::string_view autowrapOff = "\x1B[?7l";
constexpr std::string_view autowrapOn = "\x1B[?7h";
constexpr std::string_view eraseToEndOfLine = "\x1B[K";
constexpr std::string_view eraseBelow = "\x1B[J";

std::string moveTo(int row, int column) {
  return "\x1B[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

int visibleRows(const TerminalPicture& picture) {
  return std::clamp(picture.rows, 1, screenRows);
}
int visibleColumns(const TerminalPicture& picture) {
  return std::clamp(picture.columns, 1, screenColumns);
}

// The view starts as near the top left as it can while it holds the cursor,
// so a low cursor shows the rows just above it.
int viewStart(int cursor, int visible) { return std::max(1, cursor - visible + 1); }

void chooseView(TerminalPicture& picture, const ScreenModel& screen) {
  int top = viewStart(screen.cursorRow, visibleRows(picture));
  int left = viewStart(screen.cursorColumn, visibleColumns(picture));
  if (top != picture.viewTop || left != picture.viewLeft) picture.fullRepaint = true;
  picture.viewTop = top;
  picture.viewLeft = left;
}

bool rowChanged(const TerminalPicture& picture, const ScreenModel& screen, std::size_t row) {
  if (picture.fullRepaint) return true;
  if (!screen.rowDirty[row]) return false;
  const ScreenRow& modelRow = screenRow(screen, static_cast<int>(row) + 1);
  for (std::size_t column = 0; column < screenColumns; ++column) {
    if (picture.shown[row][column] != modelRow[column].text) return true;
  }
  return false;
}

// One cell's letter at the terminal cursor; gives the columns it stands on.
// A letter that is not plain ASCII may take 0 or 2 columns, or a different
// number than we think, so the cursor is put back in step after it. A letter
// two columns wide stands on the blank cell to its right as well: painting
// that blank would overwrite the letter's right half, and the terminal would
// erase the whole letter.
int paintLetter(std::string& out, std::string_view text, bool blankToTheRight,
                bool& cursorInStep) {
  if (text.empty()) text = " ";
  cursorInStep = text.size() == 1 && text[0] >= ' ' && text[0] < 0x7F;
  if (cursorInStep) {
    out += text;
    return 1;
  }
  // The model holds visible letters only; this keeps a stray control byte
  // from reaching the terminal all the same.
  std::string visible = visibleLetter(text);
  int width = displayWidth(visible);
  if (width == 0) out += ' ';
  out += visible;
  return width == 2 && blankToTheRight ? 2 : 1;
}

bool isBlankCell(std::string_view text) { return text.empty() || text == " "; }

void paintRow(std::string& out, TerminalPicture& picture, const ScreenModel& screen,
              std::size_t row, int terminalRow) {
  int columns = visibleColumns(picture);
  const ScreenRow& modelRow = screenRow(screen, static_cast<int>(row) + 1);
  out += moveTo(terminalRow, 1);
  for (int column = 1; column <= columns;) {
    auto modelColumn = static_cast<std::size_t>(picture.viewLeft + column - 2);
    bool blankToTheRight =
        column < columns && isBlankCell(modelRow[modelColumn + 1].text);
    bool cursorInStep = true;
    column += paintLetter(out, modelRow[modelColumn].text, blankToTheRight,
                          cursorInStep);
    if (!cursorInStep && column <= columns) out += moveTo(terminalRow, column);
  }
  if (picture.fullRepaint && picture.columns > screenColumns) {
    out += moveTo(terminalRow, screenColumns + 1);
    out += eraseToEndOfLine;
  }
  for (std::size_t column = 0; column < screenColumns; ++column) {
    picture.shown[row][column] = modelRow[column].text;
  }
}

bool shownRowIsBlank(const TerminalPicture& picture, std::size_t row) {
  return std::all_of(picture.shown[row].begin(), picture.shown[row].end(),
                     [](const std::string& text) { return isBlankCell(text); });
}

}  // namespace

std::string paintBytes(const ScreenModel& screen, TerminalPicture& picture) {
  chooseView(picture, screen);
  std::string out;
  out += hideCursor;
  out += autowrapOff;  // so that the bottom right cell never scrolls the terminal
  for (int terminalRow = 1; terminalRow <= visibleRows(picture); ++terminalRow) {
    auto row = static_cast<std::size_t>(picture.viewTop + terminalRow - 2);
    if (rowChanged(picture, screen, row)) paintRow(out, picture, screen, row, terminalRow);
  }
  if (picture.fullRepaint && picture.rows > screenRows) {
    out += moveTo(screenRows + 1, 1);
    out += eraseBelow;
  }
  out += moveTo(screen.cursorRow - picture.viewTop + 1,
                screen.cursorColumn - picture.viewLeft + 1);
  out += showCursor;
  picture.fullRepaint = false;
  return out;
}

std::string leavingBytes(const TerminalPicture& picture) {
  int lastUsed = 0;
  for (int terminalRow = 1; terminalRow <= visibleRows(picture); ++terminalRow) {
    auto row = static_cast<std::size_t>(picture.viewTop + terminalRow - 2);
    if (!shownRowIsBlank(picture, row)) lastUsed = terminalRow;
  }
  std::string out(autowrapOn);
  out += showCursor;
  if (lastUsed < picture.rows) {
    out += moveTo(lastUsed + 1, 1);
  } else {
    out += moveTo(picture.rows, 1);
    out += "\r\n";
  }
  return out;
}

}  // namespace varlune
