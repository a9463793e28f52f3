// The real terminal: raw mode and its restoration, signals, and the writing
// of what the painter (console/painter.h) gives.
#pragma once
#include <termios.h>

#include "console/painter.h"
#include "text/screen.h"

namespace varlune {

struct Terminal {
  bool active = false;  // raw mode is on and the terminal is painted
  int inputFd = 0;
  int outputFd = 1;
  termios savedMode{};
  // What the terminal shows now, so that only rows that changed are painted.
  TerminalPicture picture;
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
