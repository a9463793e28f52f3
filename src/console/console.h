// The console record: screen model, keyboard source and error state. A test
// makes one with scripted key bytes and reads its cells; the program makes
// one on the real terminal. Same code either way.
#pragma once
#include <cstdint>
#include <string>

#include "console/terminal.h"
#include "text/cancel.h"
#include "text/screen.h"

namespace varlune {

// Ends the run: thrown by a stop, an empty answer, the end of keyboard
// input or a signal, caught in main, which paints the screen, restores the
// terminal and exits with `exitCode`, or ends by `signalNumber` when a
// signal ended the run.
struct ProgramExit {
  int exitCode;
  int signalNumber = 0;
};

struct Console {
  ScreenModel screen;
  // Keyboard source: a real terminal (or a pipe) when `terminal.active` or
  // `inputFd` >= 0, otherwise the scripted bytes below.
  Terminal terminal;
  int inputFd = -1;
  std::string scriptedInput;
  std::size_t scriptedPosition = 0;
  // Bytes read from the source but not yet decoded into keys.
  std::string pendingBytes;
  // The scan code that readKey gives after it has given 0.
  int pendingScanCode = -1;
  // The keyboard line that readNumber reads on from; what follows a number
  // stays here for the next reading.
  std::string keyboardLine;
  std::size_t keyboardLinePosition = 0;
  // Raised when the run is to end while long work (loading a list, a pass)
  // goes on; the work gives up, and endCancelledRun ends the run.
  CancelFlag cancel;
};

// A console over scripted key bytes, as a terminal would send them.
Console scriptedConsole(const std::string& keyBytes);

// Waits for one key without echo. A key with a character gives it (Enter
// gives 13); a key without one gives 0, then its scan code at the next call.
int readKey(Console& console);
int upperCase(int character);

// Keyboard line input, echoed into the screen model, at most 126 characters.
std::string readKeyboardLine(Console& console);

// Reads a signed 16-bit whole number from the keyboard (a larger one is
// clamped to that range). Returns false, the value 0, when the text is not a
// number.
bool readKeyboardNumber(Console& console, std::int16_t& value);

// Paints the screen model onto the terminal, if there is one.
void refreshConsole(Console& console);

// "Runtime error N at PLACE.": the message of a stop.
std::string stopMessage(int errorNumber, const std::string& place);
// Writes the stop's message and a line end, and ends the run with N.
[[noreturn]] void stopProgram(Console& console, int errorNumber,
                              const std::string& place);
// The screen's rows as plain lines, trailing blanks and empty rows dropped:
// what a run without a terminal leaves on its standard output.
std::string screenAsText(const ScreenModel& screen);

// Ends the run at once with the exit code, writing nothing more.
[[noreturn]] void endProgram(Console& console, int exitCode);

// Ends a run whose long work gave up because `cancel` was raised: as the
// signal that raised it ends a run, or as Ctrl-C does.
// REQUIRES: cancelRaised(console.cancel).
[[noreturn]] void endCancelledRun(Console& console);

}  // namespace varlune
