// The 80x25 screen model. The program writes only here; the terminal is
// painted from it, so a layout can be tested without a terminal and no byte
// of a word list ever reaches the terminal raw.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace varlune {

constexpr int screenColumns = 80;
constexpr int screenRows = 25;

// One cell holds one letter as a reader sees it: a UTF-8 text of one
// grapheme cluster, already made visible (no control bytes). Empty means blank.
struct ScreenCell {
  std::string text;
};

using ScreenRow = std::array<ScreenCell, screenColumns>;

struct ScreenModel {
  // A ring of rows: screen row r (from 1) is storedRows[(topRow + r - 1) %
  // screenRows], so scrolling turns the ring instead of moving every cell.
  // Read and write rows through screenRow.
  std::array<ScreenRow, screenRows> storedRows;
  int topRow = 0;        // 0..24
  int cursorColumn = 1;  // 1..80
  int cursorRow = 1;     // 1..25
  // Rows changed since the painter last looked, by screen row from 0; the
  // painter clears them.
  std::array<bool, screenRows> rowDirty{};
};

// The cells of screen row `row`.
// REQUIRES: 1 <= row <= screenRows.
inline ScreenRow& screenRow(ScreenModel& screen, int row) {
  return screen.storedRows[static_cast<std::size_t>((screen.topRow + row - 1) % screenRows)];
}
inline const ScreenRow& screenRow(const ScreenModel& screen, int row) {
  return screen.storedRows[static_cast<std::size_t>((screen.topRow + row - 1) % screenRows)];
}

void clearScreen(ScreenModel& screen);
void moveCursor(ScreenModel& screen, int column, int row);
void clearToEndOfLine(ScreenModel& screen);
// Writes UTF-8 text, one grapheme cluster per cell; control bytes and bytes
// that are not UTF-8 become visible substitutes. Printable ASCII that no mark
// follows goes straight into its cell.
void writeText(ScreenModel& screen, std::string_view text);
// The cells that writing the text takes: one per letter as a reader sees it.
int letterCells(std::string_view text);
// Writes one cell's worth of text (one letter) with leading spaces up to width.
void writeLetter(ScreenModel& screen, std::string_view letter, int width);
void writeNumber(ScreenModel& screen, long long value, int width);
void endLine(ScreenModel& screen);
// Writes the text and ends the line.
void writeLine(ScreenModel& screen, std::string_view text);

// The text of a row as a person would read it: cells joined, blanks as spaces,
// trailing blanks kept (80 cells wide).
std::string rowText(const ScreenModel& screen, int row);

}  // namespace varlune
