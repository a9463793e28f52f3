// The real terminal: raw mode and its restoration, signals, and the painter
// that copies changed rows of the screen model onto the terminal.
#pragma once
#include <termios.h>

#include <array>
#include <string>

#include "console/screen.h"

namespace varlune {

struct Terminal {
  bool active = false;  // raw mode is on and the terminal is painted
  int inputFd = 0;
  int outputFd = 1;
  termios savedMode{};
  int rows = 25;
  int columns = 80;
  // What the terminal shows now, to paint only rows that changed.
  std::array<std::array<std::string, screenColumns>, screenRows> shown;
  int viewTop = 1;   // first model row shown on terminal row 1
  int viewLeft = 1;  // first model column shown on terminal column 1
  bool fullRepaint = true;
};

// Puts the terminal into raw mode and installs the signal handlers; returns
// false when standard input is not a terminal.
bool startTerminal(Terminal& terminal);
// Restores the terminal to the mode that startTerminal found.
void restoreTerminal(Terminal& terminal);
// Paints the rows that changed (all of them after a resize or resume) and
// puts the terminal cursor where the model's stands.
void paintTerminal(Terminal& terminal, ScreenModel& screen);
// Acts on signals recorded by the handlers: a resize or a resume repaints;
// an interrupt, hang-up or termination restores the terminal and ends the
// run. Called whenever the program waits for a key.
void handlePendingSignals(Terminal& terminal, ScreenModel& screen);

}  // namespace varlune
