#include "text/screen.h"

#include <algorithm>
#include <vector>

#include "text/letters_text.h"

namespace varlune {

namespace {

void markAllDirty(ScreenModel& screen) { screen.rowDirty.fill(true); }

void clearRow(ScreenModel& screen, int row) {
  for (ScreenCell& cell : screen.cells[static_cast<std::size_t>(row - 1)]) cell.text.clear();
  screen.rowDirty[static_cast<std::size_t>(row - 1)] = true;
}

void scrollUp(ScreenModel& screen) {
  std::rotate(screen.cells.begin(), screen.cells.begin() + 1, screen.cells.end());
  clearRow(screen, screenRows);
  markAllDirty(screen);
}

void nextRow(ScreenModel& screen) {
  screen.cursorColumn = 1;
  if (screen.cursorRow == screenRows) {
    scrollUp(screen);
  } else {
    ++screen.cursorRow;
  }
}

// Filling column 80 moves the cursor on at once, as a PC console does.
void putCell(ScreenModel& screen, std::string text) {
  auto row = static_cast<std::size_t>(screen.cursorRow - 1);
  auto column = static_cast<std::size_t>(screen.cursorColumn - 1);
  screen.cells[row][column].text = std::move(text);
  screen.rowDirty[row] = true;
  if (screen.cursorColumn == screenColumns) {
    nextRow(screen);
  } else {
    ++screen.cursorColumn;
  }
}

void putSpaces(ScreenModel& screen, int count) {
  for (int i = 0; i < count; ++i) putCell(screen, " ");
}

// A CR LF pair is one grapheme cluster, but each control byte gets a cell of
// its own so that none is lost from sight.
void putLetter(ScreenModel& screen, std::string_view letter) {
  if (letter.size() > 1 && static_cast<unsigned char>(letter.front()) < 0x20) {
    for (char byte : letter) putCell(screen, visibleLetter(std::string_view(&byte, 1)));
    return;
  }
  putCell(screen, visibleLetter(letter));
}

int letterCount(std::string_view text) {
  std::vector<std::string_view> letters;
  splitLetters(text, TextEncoding::utf8, letters);
  return static_cast<int>(letters.size());
}

}  // namespace

void clearScreen(ScreenModel& screen) {
  for (int row = 1; row <= screenRows; ++row) clearRow(screen, row);
  screen.cursorColumn = 1;
  screen.cursorRow = 1;
}

void moveCursor(ScreenModel& screen, int column, int row) {
  screen.cursorColumn = std::clamp(column, 1, screenColumns);
  screen.cursorRow = std::clamp(row, 1, screenRows);
}

void clearToEndOfLine(ScreenModel& screen) {
  auto row = static_cast<std::size_t>(screen.cursorRow - 1);
  for (int column = screen.cursorColumn; column <= screenColumns; ++column) {
    screen.cells[row][static_cast<std::size_t>(column - 1)].text.clear();
  }
  screen.rowDirty[row] = true;
}

void writeText(ScreenModel& screen, std::string_view text) {
  std::vector<std::string_view> letters;
  splitLetters(text, TextEncoding::utf8, letters);
  for (std::string_view letter : letters) putLetter(screen, letter);
}

void writeLetter(ScreenModel& screen, std::string_view letter, int width) {
  putSpaces(screen, width - letterCount(letter));
  writeText(screen, letter);
}

void writeNumber(ScreenModel& screen, long long value, int width) {
  std::string digits = std::to_string(value);
  putSpaces(screen, width - static_cast<int>(digits.size()));
  writeText(screen, digits);
}

void endLine(ScreenModel& screen) { nextRow(screen); }

void writeLine(ScreenModel& screen, std::string_view text) {
  writeText(screen, text);
  endLine(screen);
}

std::string rowText(const ScreenModel& screen, int row) {
  std::string text;
  if (row < 1 || row > screenRows) return text;
  for (const ScreenCell& cell : screen.cells[static_cast<std::size_t>(row - 1)]) {
    text += cell.text.empty() ? std::string(" ") : cell.text;
  }
  return text;
}

}  // namespace varlune
