#include "console/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "console/console.h"

namespace varlune {

namespace {

// What the signal handlers record for the program to act on. A handler may
// do no more than set such a flag, so these are the only state outside the
// console record.
volatile std::sig_atomic_t pendingEndSignal = 0;
volatile std::sig_atomic_t pendingSuspend = 0;
volatile std::sig_atomic_t pendingResume = 0;
volatile std::sig_atomic_t pendingResize = 0;
// Set with the end signal and kept until the terminal is restored: the run
// is ending, and a terminal that takes no output may not hold it up.
volatile std::sig_atomic_t endingBySignal = 0;
// Raised with the end signal and kept: long work gives up on seeing it.
std::atomic<bool> endRequested{false};
// The started terminal, for what cannot wait for the program: a fault, a
// second end signal, std::terminate. Set before the first handler is
// installed and cleared after the last is removed.
std::atomic<const Terminal*> terminalInCharge{nullptr};
volatile std::sig_atomic_t emergencyResetDone = 0;

// Signals that only ask the program to end: it ends at its next look at
// the flags, at most a fraction of a second away.
constexpr int requestingEndSignals[] = {
    SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ,
    SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
// Signals of a fault, after which the program cannot go on: the handler
// gives the terminal back itself before the process ends.
constexpr int faultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT};
constexpr int controlSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};

constexpr int endingWriteWaitMilliseconds = 200;
constexpr std::string_view emergencyReset = "\x1B[?7h\x1B[?25h\r\n";

// Writes without waiting for a terminal that takes no output; safe in a
// signal handler.
void writeWithoutWaiting(int fd, std::string_view bytes) {
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return;
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  ssize_t ignored = write(fd, bytes.data(), bytes.size());
  (void)ignored;
  fcntl(fd, F_SETFL, flags);
}

// The terminal back as the program found it, by calls that are safe in a
// signal handler; wrapping and the cursor on again. Done once.
void emergencyRestore() {
  const Terminal* terminal = terminalInCharge.load();
  if (terminal == nullptr || emergencyResetDone != 0) return;
  emergencyResetDone = 1;
  tcflow(terminal->outputFd, TCOON);
  writeWithoutWaiting(terminal->outputFd, emergencyReset);
  tcsetattr(terminal->inputFd, TCSANOW, &terminal->savedMode);
}

// The action the signal had before the program caught it.
void putBackActionOf(int signalNumber) {
  const Terminal* terminal = terminalInCharge.load();
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  const bool known = terminal != nullptr &&
                     terminal->savedActions[static_cast<std::size_t>(signalNumber)].replaced;
  sigaction(signalNumber,
            known ? &terminal->savedActions[static_cast<std::size_t>(signalNumber)].action
                  : &fallback,
            nullptr);
}

// Gives the terminal back and lets the signal act as it would have.
// Returning from the handler then ends the process: the raised signal is
// delivered, or a fault the processor raised happens again.
void endNowBy(int signalNumber, bool raisedByTheFault) {
  emergencyRestore();
  putBackActionOf(signalNumber);
  if (!raisedByTheFault) raise(signalNumber);
}

extern "C" void recordEndSignal(int signalNumber) {
  // A second end signal while the first is still being acted on: whatever
  // holds the program up, the end does not wait for it.
  if (endingBySignal != 0) {
    endNowBy(signalNumber, false);
    return;
  }
  pendingEndSignal = signalNumber;
  endingBySignal = 1;
  endRequested.store(true, std::memory_order_relaxed);
}

extern "C" void recordControlSignal(int signalNumber) {
  switch (signalNumber) {
    case SIGTSTP: pendingSuspend = 1; break;
    case SIGCONT: pendingResume = 1; break;
    default: pendingResize = 1; break;
  }
}

extern "C" void endAfterFault(int signalNumber, siginfo_t* info, void*) {
  const bool synchronous = signalNumber == SIGSEGV || signalNumber == SIGBUS ||
                           signalNumber == SIGFPE || signalNumber == SIGILL;
  endNowBy(signalNumber, synchronous && info != nullptr && info->si_code > 0);
}

[[noreturn]] void restoreAndTerminate() {
  emergencyRestore();
  std::abort();
}

// A signal that was ignored when the program started (a hang-up under
// nohup, an interrupt of a background job) stays ignored.
void catchSignal(Terminal& terminal, int signalNumber, struct sigaction& handling) {
  SavedSignalAction& saved = terminal.savedActions[static_cast<std::size_t>(signalNumber)];
  if (sigaction(signalNumber, nullptr, &saved.action) != 0) return;
  const bool ending = std::find(std::begin(controlSignals), std::end(controlSignals),
                                signalNumber) == std::end(controlSignals);
  if (ending && saved.action.sa_handler == SIG_IGN &&
      (saved.action.sa_flags & SA_SIGINFO) == 0) {
    return;
  }
  saved.replaced = sigaction(signalNumber, &handling, nullptr) == 0;
}

void installHandlers(Terminal& terminal) {
  struct sigaction handling {};
  sigemptyset(&handling.sa_mask);
  handling.sa_flags = 0;  // no restart: a wait for a key is cut short
  handling.sa_handler = recordControlSignal;
  for (int signalNumber : controlSignals) catchSignal(terminal, signalNumber, handling);
  handling.sa_handler = recordEndSignal;
  for (int signalNumber : requestingEndSignals) catchSignal(terminal, signalNumber, handling);
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
    catchSignal(terminal, signalNumber, handling);
  }
  handling.sa_sigaction = endAfterFault;
  handling.sa_flags = SA_SIGINFO;
  for (int signalNumber : faultSignals) catchSignal(terminal, signalNumber, handling);
}

void putBackHandlers(Terminal& terminal) {
  for (std::size_t signalNumber = 1; signalNumber < terminal.savedActions.size(); ++signalNumber) {
    SavedSignalAction& saved = terminal.savedActions[signalNumber];
    if (!saved.replaced) continue;
    sigaction(static_cast<int>(signalNumber), &saved.action, nullptr);
    saved.replaced = false;
  }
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

bool setMode(Terminal& terminal, const termios& mode, const char* what) {
  for (;;) {
    if (tcsetattr(terminal.inputFd, TCSANOW, &mode) == 0) return true;
    if (errno != EINTR) break;
  }
  terminal.modeError = std::string(what) + ": " + std::strerror(errno);
  return false;
}

// No echo, no line editing, every byte as it comes. The terminal's own
// signal keys stay: Ctrl-C interrupts and Ctrl-Z suspends at any moment,
// also while a file is read or a pass computed, when no key is read.
bool enterRawMode(Terminal& terminal) {
  termios raw = terminal.savedMode;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return setMode(terminal, raw, "the terminal could not be put into raw mode");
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

// Output held when a signal ends the run (as by a stop character from
// outside) is let go, so that the terminal gets back its wrapping and its
// cursor; a connection that takes nothing still cannot hold up the end.
void releaseHeldOutput(int fd) {
  if (endingBySignal != 0) tcflow(fd, TCOON);
}

bool leaveRawMode(Terminal& terminal) {
  releaseHeldOutput(terminal.outputFd);
  writeAll(terminal.outputFd, leavingBytes(terminal.picture));
  return setMode(terminal, terminal.savedMode, "the terminal's mode could not be put back");
}

// Gives the terminal back to the shell, stops until the shell continues the
// program, then takes the terminal again and has it painted anew. A
// terminal that cannot be taken again ends the run.
void suspend(Terminal& terminal) {
  leaveRawMode(terminal);
  raise(SIGSTOP);
  if (!enterRawMode(terminal)) throw ProgramExit{terminalSetupFailed};
  readSize(terminal);
  terminal.picture.fullRepaint = true;
}

void clearRecordedSignals() {
  pendingEndSignal = 0;
  pendingSuspend = 0;
  pendingResume = 0;
  pendingResize = 0;
  endingBySignal = 0;
  emergencyResetDone = 0;
  endRequested.store(false);
}

}  // namespace

bool startTerminal(Terminal& terminal) {
  terminal.active = false;
  terminal.modeError.clear();
  if (!isatty(terminal.inputFd) || !isatty(terminal.outputFd)) return false;
  if (tcgetattr(terminal.inputFd, &terminal.savedMode) != 0) {
    terminal.modeError = std::string("the terminal's mode could not be read: ") +
                         std::strerror(errno);
    return false;
  }
  clearRecordedSignals();
  terminalInCharge.store(&terminal);
  terminal.savedTerminateHandler = std::set_terminate(restoreAndTerminate);
  installHandlers(terminal);
  if (!enterRawMode(terminal)) {
    putBackHandlers(terminal);
    std::set_terminate(terminal.savedTerminateHandler);
    terminalInCharge.store(nullptr);
    return false;
  }
  readSize(terminal);
  terminal.picture.fullRepaint = true;
  terminal.active = true;
  return true;
}

bool restoreTerminal(Terminal& terminal) {
  if (!terminal.active) return true;
  const bool restored = leaveRawMode(terminal);
  putBackHandlers(terminal);
  std::set_terminate(terminal.savedTerminateHandler);
  terminalInCharge.store(nullptr);
  endingBySignal = 0;
  terminal.active = false;
  return restored;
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
    throw ProgramExit{128 + signalNumber, signalNumber};
  }
  if (pendingSuspend != 0) {
    pendingSuspend = 0;
    if (terminal.active) suspend(terminal);
  }
  if (pendingResume != 0) {
    pendingResume = 0;
    if (terminal.active && !enterRawMode(terminal)) throw ProgramExit{terminalSetupFailed};
    terminal.picture.fullRepaint = true;
  }
  if (pendingResize != 0) {
    pendingResize = 0;
    readSize(terminal);
    terminal.picture.fullRepaint = true;
  }
  if (terminal.picture.fullRepaint) paintTerminal(terminal, screen);
}

const std::atomic<bool>* endRequestedFlag() { return &endRequested; }

int lateEndSignal() {
  int signalNumber = pendingEndSignal;
  pendingEndSignal = 0;
  return signalNumber;
}

void endBySignal(int signalNumber) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signalNumber, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signalNumber);
  // A signal whose default is not to end the process: the exit code says it.
  _exit(128 + signalNumber);
}

}  // namespace varlune
