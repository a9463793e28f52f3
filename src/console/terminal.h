// The real terminal: raw mode and its restoration, signals, and the writing
// of what the painter (console/painter.h) gives.
#pragma once
#include <signal.h>
#include <termios.h>

#include <array>
#include <atomic>
#include <exception>
#include <string>

#include "console/painter.h"
#include "text/screen.h"

namespace varlune {

// A signal's action as the program found it, to be put back.
struct SavedSignalAction {
  bool replaced = false;
  struct sigaction action {};
};

struct Terminal {
  bool active = false;  // raw mode is on and the terminal is painted
  int inputFd = 0;
  int outputFd = 1;
  // What startTerminal changed, so that restoreTerminal undoes each step:
  // the mode, the signal actions and the terminate handler it found.
  termios savedMode{};
  std::array<SavedSignalAction, NSIG> savedActions{};
  std::terminate_handler savedTerminateHandler = nullptr;
  // Why the terminal's mode could not be set or put back, if it could not.
  std::string modeError;
  // What the terminal shows now, so that only rows that changed are painted.
  TerminalPicture picture;
};

// Exit code of a run that could not set up its terminal, or lost it.
constexpr int terminalSetupFailed = 1;

// Installs the signal handlers and the terminate handler, then puts the
// terminal into raw mode. False when standard input or output is no
// terminal (nothing changed), or when the mode could not be set: then
// `modeError` says why and every step taken is undone.
bool startTerminal(Terminal& terminal);
// Undoes startTerminal step by step: the terminal gets its mode back, the
// signals the actions they had, std::terminate its handler. False, with
// `modeError` set, when the mode could not be put back; the rest is undone
// all the same.
bool restoreTerminal(Terminal& terminal);
// Paints the rows that changed (all of them after a resize or resume) and
// puts the terminal cursor where the model's stands.
void paintTerminal(Terminal& terminal, ScreenModel& screen);
// Acts on signals recorded by the handlers: a resize or a resume repaints,
// a stop signal suspends, and a signal that ends a process ends the run
// (ProgramExit with that signal). Called whenever the program waits for a
// key, and when long work has given up.
void handlePendingSignals(Terminal& terminal, ScreenModel& screen);

// Raised by the handler of every signal that ends a process, from the
// moment the terminal is started: long work reads it to give up at once.
const std::atomic<bool>* endRequestedFlag();
// A signal that ends a process and that came after the run had ended (0 for
// none): the program still ends by it.
int lateEndSignal();
// Ends the process by the signal, as if the program had never caught it.
// REQUIRES: the terminal restored.
[[noreturn]] void endBySignal(int signalNumber);

}  // namespace varlune
