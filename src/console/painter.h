// The painter: the bytes that make a terminal show the screen model. It
// knows what the terminal shows now, so it sends only the rows that changed,
// or all of them after a resize, a resume or the first paint. It writes
// nothing itself; the terminal writes the bytes it gives.
#pragma once
#include <array>
#include <string>

#include "text/screen.h"

namespace varlune {

// What the terminal shows, and how much of the model it can show.
struct TerminalPicture {
  int rows = screenRows;
  int columns = screenColumns;
  std::array<std::array<std::string, screenColumns>, screenRows> shown;
  int viewTop = 1;   // first model row shown on terminal row 1
  int viewLeft = 1;  // first model column shown on terminal column 1
  bool fullRepaint = true;  // the terminal's contents are unknown
};

// The bytes that bring the terminal from `picture` to the model, the cursor
// put where the model's stands. `picture` becomes what the terminal shows
// once they are written. Rows the model has not marked dirty are taken to
// show what they did, unless a full repaint is due.
// REQUIRES: the model's cursor lies within 1..80, 1..25.
std::string paintBytes(const ScreenModel& screen, TerminalPicture& picture);

// The bytes that give the terminal back to the shell: wrapping and the
// cursor on again, the cursor on the line after the last row that shows
// anything, so the shell goes on below the screen and nothing is cleared.
std::string leavingBytes(const TerminalPicture& picture);

}  // namespace varlune
