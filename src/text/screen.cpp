#include "text/screen.h"

#include <algorithm>
#include <charconv>

#include "text/letters_text.h"

namespace varlune {

namespace {

void markAllDirty(ScreenModel& screen) { screen.rowDirty.fill(true); }

void clearRow(ScreenModel& screen, int row) {
  for (ScreenCell& cell : screenRow(screen, row)) cell.text.clear();
  screen.rowDirty[static_cast<std::size_t>(row - 1)] = true;
}

// The old top row comes round as the new, blank bottom row; every row then
// shows other cells than before.
void scrollUp(ScreenModel& screen) {
  screen.topRow = (screen.topRow + 1) % screenRows;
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
void putCell(ScreenModel& screen, std::string_view text) {
  ScreenRow& row = screenRow(screen, screen.cursorRow);
  row[static_cast<std::size_t>(screen.cursorColumn - 1)].text.assign(text);
  screen.rowDirty[static_cast<std::size_t>(screen.cursorRow - 1)] = true;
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

bool isPrintableAscii(char byte) { return byte >= ' ' && byte < 0x7F; }

// A printable ASCII byte is a letter of its own, shown as it is, unless a
// byte beyond ASCII follows it (which may be a mark that joins it).
bool isPlainLetterAt(std::string_view text, std::size_t offset) {
  return isPrintableAscii(text[offset]) &&
         (offset + 1 == text.size() || static_cast<unsigned char>(text[offset + 1]) < 0x80);
}

int letterCount(std::string_view text) {
  int count = 0;
  for (std::size_t offset = 0; offset < text.size(); ++count)
    offset += isPlainLetterAt(text, offset) ? 1 : graphemeLength(text, offset);
  return count;
}

}  // namespace

int letterCells(std::string_view text) { return letterCount(text); }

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
  ScreenRow& row = screenRow(screen, screen.cursorRow);
  for (int column = screen.cursorColumn; column <= screenColumns; ++column) {
    row[static_cast<std::size_t>(column - 1)].text.clear();
  }
  screen.rowDirty[static_cast<std::size_t>(screen.cursorRow - 1)] = true;
}

void writeText(ScreenModel& screen, std::string_view text) {
  for (std::size_t offset = 0; offset < text.size();) {
    if (isPlainLetterAt(text, offset)) {
      putCell(screen, text.substr(offset, 1));
      ++offset;
      continue;
    }
    const std::size_t length = graphemeLength(text, offset);
    putLetter(screen, text.substr(offset, length));
    offset += length;
  }
}

// A width of 0 or less never asks for spaces, so the letter is not counted.
void writeLetter(ScreenModel& screen, std::string_view letter, int width) {
  if (width > 0) putSpaces(screen, width - letterCount(letter));
  writeText(screen, letter);
}

void writeNumber(ScreenModel& screen, long long value, int width) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const auto length = static_cast<int>(end - digits);
  putSpaces(screen, width - length);
  for (const char* digit = digits; digit != end; ++digit)
    putCell(screen, std::string_view(digit, 1));
}

void endLine(ScreenModel& screen) { nextRow(screen); }

void writeLine(ScreenModel& screen, std::string_view text) {
  writeText(screen, text);
  endLine(screen);
}

std::string rowText(const ScreenModel& screen, int row) {
  std::string text;
  if (row < 1 || row > screenRows) return text;
  for (const ScreenCell& cell : screenRow(screen, row)) {
    text += cell.text.empty() ? std::string(" ") : cell.text;
  }
  return text;
}

}  // namespace varlune
