#include "console/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>

#include "console/console.h"
#include "console/letters_text.h"

namespace varlune {

namespace {

// What the signal handlers record for the program to act on while it waits
// for a key. A handler may do no more than set such a flag, so these are the
// only state outside the console record.
volatile std::sig_atomic_t pendingEndSignal = 0;
volatile std::sig_atomic_t pendingSuspend = 0;
volatile std::sig_atomic_t pendingResume = 0;
volatile std::sig_atomic_t pendingResize = 0;
// Set with the end signal and kept until the terminal is restored: the run
// is ending, and a terminal that takes no output may not hold it up.
volatile std::sig_atomic_t endingBySignal = 0;

// The mode to put back if the program dies by std::terminate, where the
// console record can no longer be reached.
termios modeForEmergency{};
int fdForEmergency = -1;

constexpr int handledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH};

constexpr int endingWriteWaitMilliseconds = 200;

constexpr std::string_view hideCursor = "\x1B[?25l";
constexpr std::string_view showCursor = "\x1B[?25h";
constexpr std::string_view autowrapOff = "\x1B[?7l";
constexpr std::string_view autowrapOn = "\x1B[?7h";
constexpr std::string_view eraseToEndOfLine = "\x1B[K";
constexpr std::string_view eraseBelow = "\x1B[J";

extern "C" void recordSignal(int signalNumber) {
  switch (signalNumber) {
    case SIGTSTP: pendingSuspend = 1; break;
    case SIGCONT: pendingResume = 1; break;
    case SIGWINCH: pendingResize = 1; break;
    default:
      pendingEndSignal = signalNumber;
      endingBySignal = 1;
      break;
  }
}

void setSignalAction(void (*action)(int)) {
  struct sigaction handling {};
  handling.sa_handler = action;
  sigemptyset(&handling.sa_mask);
  handling.sa_flags = 0;  // no restart: a wait for a key is cut short
  for (int signalNumber : handledSignals) sigaction(signalNumber, &handling, nullptr);
}

// Once a signal ends the run, a terminal that takes no output (its output
// held, or behind a stalled connection) would keep the program waiting in a
// write for ever; it gets a moment to take each part, and then no more.
bool writeWhileEnding(int fd, std::string_view& bytes) {
  pollfd output{fd, POLLOUT, 0};
  if (poll(&output, 1, endingWriteWaitMilliseconds) != 1) return false;
  int flags = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);  // room for part of it must not block on the rest
  ssize_t written = write(fd, bytes.data(), bytes.size());
  fcntl(fd, F_SETFL, flags);
  if (written <= 0) return false;
  bytes.remove_prefix(static_cast<std::size_t>(written));
  return true;
}

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    if (endingBySignal != 0) {
      if (!writeWhileEnding(fd, bytes)) return;
      continue;
    }
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A terminal that has gone away takes nothing more; the hang-up ends the run.
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

[[noreturn]] void restoreAndTerminate() {
  if (fdForEmergency >= 0) {
    std::string_view reset = "\x1B[?7h\x1B[?25h\r\n";
    ssize_t ignored = write(fdForEmergency, reset.data(), reset.size());
    (void)ignored;
    tcsetattr(fdForEmergency, TCSANOW, &modeForEmergency);
  }
  std::abort();
}

// No echo, no line editing, no signals from keys, every byte as it comes:
// Ctrl-C and Ctrl-Z reach the program as bytes 3 and 26.
void enterRawMode(const Terminal& terminal) {
  termios raw = terminal.savedMode;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(terminal.inputFd, TCSANOW, &raw);
}

void readSize(Terminal& terminal) {
  winsize size{};
  if (ioctl(terminal.outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    terminal.rows = size.ws_row;
    terminal.columns = size.ws_col;
  } else {
    terminal.rows = screenRows;
    terminal.columns = screenColumns;
  }
}

std::string moveTo(int row, int column) {
  return "\x1B[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

int visibleRows(const Terminal& terminal) { return std::clamp(terminal.rows, 1, screenRows); }
int visibleColumns(const Terminal& terminal) {
  return std::clamp(terminal.columns, 1, screenColumns);
}

// The view starts as near the top left as it can while it holds the cursor,
// so a low cursor shows the rows just above it.
int viewStart(int cursor, int visible) { return std::max(1, cursor - visible + 1); }

void chooseView(Terminal& terminal, const ScreenModel& screen) {
  int top = viewStart(screen.cursorRow, visibleRows(terminal));
  int left = viewStart(screen.cursorColumn, visibleColumns(terminal));
  if (top != terminal.viewTop || left != terminal.viewLeft) terminal.fullRepaint = true;
  terminal.viewTop = top;
  terminal.viewLeft = left;
}

bool rowChanged(const Terminal& terminal, const ScreenModel& screen, std::size_t row) {
  if (terminal.fullRepaint) return true;
  if (!screen.rowDirty[row]) return false;
  for (std::size_t column = 0; column < screenColumns; ++column) {
    if (terminal.shown[row][column] != screen.cells[row][column].text) return true;
  }
  return false;
}

// One cell's letter at the terminal cursor; gives the columns it stands on.
// A letter that is not plain ASCII may take 0 or 2 columns, or a different
// number than we think, so the cursor is put back in step after it. A letter
// two columns wide stands on the blank cell to its right as well: painting
// that blank would overwrite the letter's right half, and the terminal would
// erase the whole letter.
int paintLetter(std::string& out, std::string_view text, bool blankToTheRight,
                bool& cursorInStep) {
  if (text.empty()) text = " ";
  cursorInStep = text.size() == 1 && text[0] >= ' ' && text[0] < 0x7F;
  if (cursorInStep) {
    out += text;
    return 1;
  }
  // The model holds visible letters only; this keeps a stray control byte
  // from reaching the terminal all the same.
  std::string visible = visibleLetter(text);
  int width = displayWidth(visible);
  if (width == 0) out += ' ';
  out += visible;
  return width == 2 && blankToTheRight ? 2 : 1;
}

bool isBlankCell(std::string_view text) { return text.empty() || text == " "; }

void paintRow(std::string& out, Terminal& terminal, const ScreenModel& screen,
              std::size_t row, int terminalRow) {
  int columns = visibleColumns(terminal);
  out += moveTo(terminalRow, 1);
  for (int column = 1; column <= columns;) {
    auto modelColumn = static_cast<std::size_t>(terminal.viewLeft + column - 2);
    bool blankToTheRight =
        column < columns && isBlankCell(screen.cells[row][modelColumn + 1].text);
    bool cursorInStep = true;
    column += paintLetter(out, screen.cells[row][modelColumn].text, blankToTheRight,
                          cursorInStep);
    if (!cursorInStep && column <= columns) out += moveTo(terminalRow, column);
  }
  if (terminal.fullRepaint && terminal.columns > screenColumns) {
    out += moveTo(terminalRow, screenColumns + 1);
    out += eraseToEndOfLine;
  }
  for (std::size_t column = 0; column < screenColumns; ++column) {
    terminal.shown[row][column] = screen.cells[row][column].text;
  }
}

std::string paintCommands(Terminal& terminal, const ScreenModel& screen) {
  chooseView(terminal, screen);
  std::string out;
  out += hideCursor;
  out += autowrapOff;  // so that the bottom right cell never scrolls the terminal
  for (int terminalRow = 1; terminalRow <= visibleRows(terminal); ++terminalRow) {
    auto row = static_cast<std::size_t>(terminal.viewTop + terminalRow - 2);
    if (rowChanged(terminal, screen, row)) paintRow(out, terminal, screen, row, terminalRow);
  }
  if (terminal.fullRepaint && terminal.rows > screenRows) {
    out += moveTo(screenRows + 1, 1);
    out += eraseBelow;
  }
  out += moveTo(screen.cursorRow - terminal.viewTop + 1,
                screen.cursorColumn - terminal.viewLeft + 1);
  out += showCursor;
  return out;
}

bool shownRowIsBlank(const Terminal& terminal, std::size_t row) {
  return std::all_of(terminal.shown[row].begin(), terminal.shown[row].end(),
                     [](const std::string& text) { return text.empty() || text == " "; });
}

// Leaves the terminal cursor on the line after the last row that shows
// anything, so the shell goes on below the screen and nothing is cleared.
std::string leaveCommands(const Terminal& terminal) {
  int lastUsed = 0;
  for (int terminalRow = 1; terminalRow <= visibleRows(terminal); ++terminalRow) {
    auto row = static_cast<std::size_t>(terminal.viewTop + terminalRow - 2);
    if (!shownRowIsBlank(terminal, row)) lastUsed = terminalRow;
  }
  std::string out(autowrapOn);
  out += showCursor;
  if (lastUsed < terminal.rows) {
    out += moveTo(lastUsed + 1, 1);
  } else {
    out += moveTo(terminal.rows, 1);
    out += "\r\n";
  }
  return out;
}

void leaveRawMode(const Terminal& terminal) {
  writeAll(terminal.outputFd, leaveCommands(terminal));
  tcsetattr(terminal.inputFd, TCSANOW, &terminal.savedMode);
}

// Gives the terminal back to the shell, stops until the shell continues the
// program, then takes the terminal again and has it painted anew.
void suspend(Terminal& terminal) {
  leaveRawMode(terminal);
  raise(SIGSTOP);
  enterRawMode(terminal);
  readSize(terminal);
  terminal.fullRepaint = true;
}

}  // namespace

bool startTerminal(Terminal& terminal) {
  terminal.active = false;
  endingBySignal = 0;
  if (!isatty(terminal.inputFd) || !isatty(terminal.outputFd)) return false;
  if (tcgetattr(terminal.inputFd, &terminal.savedMode) != 0) return false;
  modeForEmergency = terminal.savedMode;
  fdForEmergency = terminal.inputFd;
  std::set_terminate(restoreAndTerminate);
  enterRawMode(terminal);
  readSize(terminal);
  setSignalAction(recordSignal);
  terminal.fullRepaint = true;
  terminal.active = true;
  return true;
}

void restoreTerminal(Terminal& terminal) {
  if (!terminal.active) return;
  leaveRawMode(terminal);
  setSignalAction(SIG_DFL);
  endingBySignal = 0;
  fdForEmergency = -1;
  terminal.active = false;
}

void paintTerminal(Terminal& terminal, ScreenModel& screen) {
  if (!terminal.active) return;
  std::string out = paintCommands(terminal, screen);
  screen.rowDirty.fill(false);
  terminal.fullRepaint = false;
  writeAll(terminal.outputFd, out);
}

void handlePendingSignals(Terminal& terminal, ScreenModel& screen) {
  if (pendingEndSignal != 0) {
    int signalNumber = pendingEndSignal;
    pendingEndSignal = 0;
    throw ProgramExit{128 + signalNumber};
  }
  if (pendingSuspend != 0) {
    pendingSuspend = 0;
    if (terminal.active) suspend(terminal);
  }
  if (pendingResume != 0) {
    pendingResume = 0;
    if (terminal.active) enterRawMode(terminal);
    terminal.fullRepaint = true;
  }
  if (pendingResize != 0) {
    pendingResize = 0;
    readSize(terminal);
    terminal.fullRepaint = true;
  }
  if (terminal.fullRepaint) paintTerminal(terminal, screen);
}

}  // namespace varlune
