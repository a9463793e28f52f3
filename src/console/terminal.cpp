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
    terminal.picture.rows = size.ws_row;
    terminal.picture.columns = size.ws_col;
  } else {
    terminal.picture.rows = screenRows;
    terminal.picture.columns = screenColumns;
  }
}


void leaveRawMode(const Terminal& terminal) {
  writeAll(terminal.outputFd, leavingBytes(terminal.picture));
  tcsetattr(terminal.inputFd, TCSANOW, &terminal.savedMode);
}

// Gives the terminal back to the shell, stops until the shell continues the
// program, then takes the terminal again and has it painted anew.
void suspend(Terminal& terminal) {
  leaveRawMode(terminal);
  raise(SIGSTOP);
  enterRawMode(terminal);
  readSize(terminal);
  terminal.picture.fullRepaint = true;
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
  terminal.picture.fullRepaint = true;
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
  std::string out = paintBytes(screen, terminal.picture);
  screen.rowDirty.fill(false);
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
    terminal.picture.fullRepaint = true;
  }
  if (pendingResize != 0) {
    pendingResize = 0;
    readSize(terminal);
    terminal.picture.fullRepaint = true;
  }
  if (terminal.picture.fullRepaint) paintTerminal(terminal, screen);
}

}  // namespace varlune
