#include "console/console.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <limits>
#include <vector>

#include "text/keys.h"
#include "text/letters_text.h"
#include "text/number.h"

namespace varlune {

namespace {

constexpr int escapeWaitMilliseconds = 50;  // for the rest of an escape sequence
constexpr int signalCheckMilliseconds = 250;
constexpr int waitForever = -1;
constexpr std::size_t keyboardLineLimit = 126;  // letters
constexpr int interruptExitCode = 128 + SIGINT;
constexpr int keyInterrupt = 3;   // Ctrl-C
constexpr int keySuspend = 26;    // Ctrl-Z

enum class Fetched { bytes, timedOut, ended };

Fetched fetchScripted(Console& console) {
  if (console.scriptedPosition >= console.scriptedInput.size()) return Fetched::ended;
  console.pendingBytes += console.scriptedInput.substr(console.scriptedPosition);
  console.scriptedPosition = console.scriptedInput.size();
  return Fetched::bytes;
}

// Waits in short slices so that signals are acted on while the user thinks;
// a read error counts as the end of the input.
Fetched fetchFromDescriptor(Console& console, int fd, int timeoutMilliseconds) {
  for (;;) {
    if (console.terminal.active) handlePendingSignals(console.terminal, console.screen);
    pollfd source{fd, POLLIN, 0};
    int slice = timeoutMilliseconds == waitForever ? signalCheckMilliseconds : timeoutMilliseconds;
    int ready = poll(&source, 1, slice);
    if (ready < 0 && errno != EINTR) return Fetched::ended;
    if (ready <= 0) {
      if (timeoutMilliseconds != waitForever) return Fetched::timedOut;
      continue;
    }
    char buffer[256];
    ssize_t count = read(fd, buffer, sizeof buffer);
    if (count > 0) {
      console.pendingBytes.append(buffer, static_cast<std::size_t>(count));
      return Fetched::bytes;
    }
    if (count == 0 || (errno != EINTR && errno != EAGAIN)) return Fetched::ended;
  }
}

Fetched fetchBytes(Console& console, int timeoutMilliseconds) {
  int fd = console.terminal.active ? console.terminal.inputFd : console.inputFd;
  if (fd < 0) return fetchScripted(console);
  return fetchFromDescriptor(console, fd, timeoutMilliseconds);
}

// Ctrl-Z arrives as a byte from a terminal whose suspend key is switched
// off; raising the signal suspends the program the same way the key or a
// stop signal from outside does.
void suspendByKey(Console& console) {
  if (!console.terminal.active) return;
  std::raise(SIGTSTP);
  handlePendingSignals(console.terminal, console.screen);
}

// The next key with a character or a scan code. The end of the input ends
// the run with exit code 0; Ctrl-C as a byte (from a pipe, or a terminal
// whose interrupt key is switched off) ends it with 130.
DecodedKey nextKey(Console& console) {
  for (;;) {
    DecodedKey key = decodeKey(console.pendingBytes, false);
    if (key.status == DecodeStatus::incomplete) {
      bool sequenceBegun = !console.pendingBytes.empty();
      if (!sequenceBegun) refreshConsole(console);
      Fetched fetched = fetchBytes(console, sequenceBegun ? escapeWaitMilliseconds : waitForever);
      if (fetched == Fetched::bytes) continue;
      if (!sequenceBegun) throw ProgramExit{0};
      key = decodeKey(console.pendingBytes, true);
    }
    console.pendingBytes.erase(0, key.consumed);
    if (key.status == DecodeStatus::swallowed) continue;
    if (key.character == keyInterrupt) throw ProgramExit{interruptExitCode};
    if (key.character == keySuspend) {
      suspendByKey(console);
      continue;
    }
    return key;
  }
}

// The letters of the line being typed as they stand on the screen, so that
// a change can be shown by rewriting only the letters after it.
struct EchoedLetter {
  std::string text;
  int column;
  int row;
};

struct LineEcho {
  std::vector<EchoedLetter> letters;
};

void echoLetter(ScreenModel& screen, LineEcho& echo, std::string_view letter) {
  bool scrolls = screen.cursorColumn == screenColumns && screen.cursorRow == screenRows;
  echo.letters.push_back({std::string(letter), screen.cursorColumn, screen.cursorRow});
  writeText(screen, letter);
  if (!scrolls) return;
  for (EchoedLetter& echoed : echo.letters) --echoed.row;
}

// Blanks the cells of the echoed letters from `first` on and puts the cursor
// where the first of them stood.
void eraseEcho(ScreenModel& screen, LineEcho& echo, std::size_t first) {
  if (first >= echo.letters.size()) return;
  for (std::size_t index = first; index < echo.letters.size(); ++index) {
    const EchoedLetter& echoed = echo.letters[index];
    if (echoed.row < 1) continue;  // scrolled off the screen
    auto row = static_cast<std::size_t>(echoed.row - 1);
    screenRow(screen, echoed.row)[static_cast<std::size_t>(echoed.column - 1)].text.clear();
    screen.rowDirty[row] = true;
  }
  moveCursor(screen, echo.letters[first].column, echo.letters[first].row);
  echo.letters.resize(first);
}

// Shows `line` as typed: a byte that completes a character or adds a mark to
// a letter changes the letters at the end, which are written anew.
void showLine(ScreenModel& screen, LineEcho& echo, std::string_view line) {
  std::vector<std::string_view> letters;
  splitLetters(line, TextEncoding::utf8, letters);
  std::size_t same = 0;
  while (same < letters.size() && same < echo.letters.size() &&
         echo.letters[same].text == letters[same]) {
    ++same;
  }
  eraseEcho(screen, echo, same);
  for (std::size_t index = same; index < letters.size(); ++index) {
    echoLetter(screen, echo, letters[index]);
  }
}

std::size_t letterCount(std::string_view text) {
  std::vector<std::string_view> letters;
  splitLetters(text, TextEncoding::utf8, letters);
  return letters.size();
}

void removeLastLetter(std::string& line) {
  std::vector<std::string_view> letters;
  splitLetters(line, TextEncoding::utf8, letters);
  if (!letters.empty()) line.resize(line.size() - letters.back().size());
}

bool skipToNumber(Console& console) {
  std::string& line = console.keyboardLine;
  std::size_t& position = console.keyboardLinePosition;
  while (position < line.size() && isNumberBlank(static_cast<unsigned char>(line[position]))) {
    ++position;
  }
  return position < line.size();
}

std::string takeToken(Console& console) {
  const std::string& line = console.keyboardLine;
  std::size_t& position = console.keyboardLinePosition;
  std::size_t start = position;
  while (position < line.size() && !isNumberBlank(static_cast<unsigned char>(line[position]))) {
    ++position;
  }
  return line.substr(start, position - start);
}

}  // namespace

Console scriptedConsole(const std::string& keyBytes) {
  Console console;
  console.scriptedInput = keyBytes;
  return console;
}

int readKey(Console& console) {
  if (console.pendingScanCode >= 0) {
    int scanCode = console.pendingScanCode;
    console.pendingScanCode = -1;
    return scanCode;
  }
  DecodedKey key = nextKey(console);
  if (key.character == 0) console.pendingScanCode = key.scanCode;
  return key.character;
}

int upperCase(int character) {
  return character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
}

std::string readKeyboardLine(Console& console) {
  std::string line;
  LineEcho echo;
  for (;;) {
    int character = nextKey(console).character;
    if (character == keyEnter) {
      endLine(console.screen);
      return line;
    }
    if (character == keyBackspace) {
      removeLastLetter(line);
    } else if (character == keyEscape) {
      line.clear();
    } else if (character >= ' ') {
      std::string longer = line + static_cast<char>(character);
      if (letterCount(longer) > keyboardLineLimit) continue;
      line = std::move(longer);
    } else {
      continue;  // other control characters and keys without a character
    }
    showLine(console.screen, echo, line);
  }
}

bool readKeyboardNumber(Console& console, std::int16_t& value) {
  while (!skipToNumber(console)) {
    console.keyboardLine = readKeyboardLine(console);
    console.keyboardLinePosition = 0;
  }
  value = 0;
  std::int64_t number = 0;
  if (!parseWholeNumber(takeToken(console), number)) return false;
  constexpr std::int64_t lowest = std::numeric_limits<std::int16_t>::min();
  constexpr std::int64_t highest = std::numeric_limits<std::int16_t>::max();
  value = static_cast<std::int16_t>(std::clamp(number, lowest, highest));
  return true;
}

void refreshConsole(Console& console) {
  if (console.terminal.active) paintTerminal(console.terminal, console.screen);
}

std::string stopMessage(int errorNumber, const std::string& place) {
  return "Runtime error " + std::to_string(errorNumber) + " at " + place + ".";
}

void stopProgram(Console& console, int errorNumber, const std::string& place) {
  // Written at the cursor like every text: after a progress text that
  // stands open it follows on the same row.
  writeLine(console.screen, stopMessage(errorNumber, place));
  throw ProgramExit{errorNumber};
}

void endProgram(Console&, int exitCode) { throw ProgramExit{exitCode}; }

void endCancelledRun(Console& console) {
  if (console.terminal.active) handlePendingSignals(console.terminal, console.screen);
  throw ProgramExit{interruptExitCode};
}

std::string screenAsText(const ScreenModel& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= screenRows; ++row) {
    std::string text = rowText(screen, row);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string all;
  for (const std::string& row : rows) all += row + "\n";
  return all;
}

}  // namespace varlune
