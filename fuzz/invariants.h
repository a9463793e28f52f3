// What every fuzz target checks besides the sanitizers: a broken invariant
// says which one on standard error and aborts, so that libFuzzer keeps the
// input as a finding.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "text/screen.h"

namespace varlune::fuzzing {

inline void require(bool holds, const char* invariant) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", invariant);
  std::abort();
}

inline bool holdsControlByte(std::string_view text) {
  for (char character : text) {
    auto byte = static_cast<unsigned char>(character);
    if (byte < 32 || byte == 127) return true;
  }
  return false;
}

// No byte of a word list or of the keyboard reaches a cell raw, and the
// cursor never leaves the screen.
inline void requireSoundScreen(const ScreenModel& screen) {
  require(screen.cursorColumn >= 1 && screen.cursorColumn <= screenColumns,
          "cursor column inside 1..80");
  require(screen.cursorRow >= 1 && screen.cursorRow <= screenRows,
          "cursor row inside 1..25");
  for (const auto& row : screen.cells) {
    for (const ScreenCell& cell : row) {
      require(!holdsControlByte(cell.text), "no control byte in a screen cell");
    }
  }
}

}  // namespace varlune::fuzzing
