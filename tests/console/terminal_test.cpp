#include "console/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "console/console.h"

namespace varlune {
namespace {

// A terminal whose output goes into a pipe that the test reads.
struct PaintedTerminal : testing::Test {
  Terminal terminal;
  ScreenModel screen;
  int pipeEnds[2] = {-1, -1};

  void SetUp() override {
    ASSERT_EQ(pipe(pipeEnds), 0);
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    terminal.active = true;
    terminal.inputFd = -1;
    terminal.outputFd = pipeEnds[1];
  }
  void TearDown() override {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
  }

  std::string painted() {
    paintTerminal(terminal, screen);
    return drained();
  }
  std::string drained() {
    std::string out;
    char buffer[4096];
    ssize_t count;
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
      out.append(buffer, static_cast<std::size_t>(count));
    }
    return out;
  }
};

TEST_F(PaintedTerminal, RestoringLeavesTheCursorBelowTheLastUsedRow) {
  for (int row = 1; row <= 5; ++row) {
    writeText(screen, "line");
    endLine(screen);
  }
  painted();
  restoreTerminal(terminal);
  std::string out = drained();
  EXPECT_NE(out.find("\x1B[?7h"), std::string::npos);
  EXPECT_NE(out.find("\x1B[?25h"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 6), "\x1B[6;1H");
  EXPECT_FALSE(terminal.active);
}

// A signal that ends the run must end it also when the terminal takes no
// output, as when its output is held or its connection has stalled. Should
// the painter wait all the same, a watchdog lets the output go after ten
// seconds, so that the fault fails the test rather than hanging it.
TEST(EndingSignal, ATerminalThatTakesNoOutputDoesNotHoldUpTheEnd) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  Terminal terminal;
  terminal.inputFd = slave;
  terminal.outputFd = slave;
  ASSERT_TRUE(startTerminal(terminal));
  ASSERT_EQ(tcflow(slave, TCOOFF), 0);
  std::atomic<bool> ended{false};
  std::atomic<bool> letGo{false};
  std::thread watchdog([&] {
    for (int wait = 0; wait < 1000 && !ended; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
      letGo = true;
      tcflow(slave, TCOON);
    }
  });
  raise(SIGTERM);
  ScreenModel screen;
  writeText(screen, "the last screen");
  try {
    handlePendingSignals(terminal, screen);
    ADD_FAILURE() << "the termination did not end the run";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.exitCode, 128 + SIGTERM);
  }
  paintTerminal(terminal, screen);  // as the program does on its way out
  restoreTerminal(terminal);
  ended = true;
  watchdog.join();
  EXPECT_FALSE(letGo) << "the painter waited for the terminal";
  termios mode{};
  ASSERT_EQ(tcgetattr(slave, &mode), 0);
  EXPECT_TRUE((mode.c_lflag & ECHO) != 0 && (mode.c_lflag & ICANON) != 0);
  close(slave);
  close(master);
}

// A pseudo-terminal: the program's side (the slave) and the far side that
// a terminal emulator would read.
struct PseudoTerminal {
  int master = -1;
  int slave = -1;
  PseudoTerminal() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    fcntl(master, F_SETFL, O_NONBLOCK);
  }
  ~PseudoTerminal() {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }
  std::string received() const {
    std::string out;
    char buffer[4096];
    ssize_t count;
    while ((count = read(master, buffer, sizeof buffer)) > 0) {
      out.append(buffer, static_cast<std::size_t>(count));
    }
    return out;
  }
};

void foundHandler(int) {}
[[noreturn]] void foundTerminateHandler() { std::abort(); }

struct sigaction actionOf(int signalNumber) {
  struct sigaction action {};
  sigaction(signalNumber, nullptr, &action);
  return action;
}

// Restoring undoes each step of the start: the signal actions the program
// found (not the defaults), a signal left ignored as it was found, the
// terminate handler and the mode.
TEST(TerminalSetup, RestoringPutsBackWhatTheStartFound) {
  PseudoTerminal pty;
  ASSERT_GE(pty.slave, 0);
  struct sigaction own {};
  own.sa_handler = foundHandler;
  sigemptyset(&own.sa_mask);
  struct sigaction ignored = own;
  ignored.sa_handler = SIG_IGN;
  struct sigaction usr1Before = actionOf(SIGUSR1);
  struct sigaction hupBefore = actionOf(SIGHUP);
  struct sigaction winchBefore = actionOf(SIGWINCH);
  sigaction(SIGUSR1, &own, nullptr);
  sigaction(SIGWINCH, &own, nullptr);
  sigaction(SIGHUP, &ignored, nullptr);
  std::terminate_handler terminateBefore = std::set_terminate(foundTerminateHandler);
  termios modeBefore{};
  ASSERT_EQ(tcgetattr(pty.slave, &modeBefore), 0);

  Terminal terminal;
  terminal.inputFd = pty.slave;
  terminal.outputFd = pty.slave;
  ASSERT_TRUE(startTerminal(terminal)) << terminal.modeError;
  EXPECT_NE(actionOf(SIGUSR1).sa_handler, foundHandler);
  EXPECT_NE(actionOf(SIGWINCH).sa_handler, foundHandler);
  EXPECT_EQ(actionOf(SIGHUP).sa_handler, SIG_IGN);
  EXPECT_NE(std::get_terminate(), foundTerminateHandler);
  termios raw{};
  ASSERT_EQ(tcgetattr(pty.slave, &raw), 0);
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON), 0u);
  EXPECT_NE(raw.c_lflag & ISIG, 0u) << "Ctrl-C must stay a signal";

  EXPECT_TRUE(restoreTerminal(terminal)) << terminal.modeError;
  EXPECT_EQ(actionOf(SIGUSR1).sa_handler, foundHandler);
  EXPECT_EQ(actionOf(SIGWINCH).sa_handler, foundHandler);
  EXPECT_EQ(actionOf(SIGHUP).sa_handler, SIG_IGN);
  EXPECT_EQ(std::get_terminate(), foundTerminateHandler);
  termios modeAfter{};
  ASSERT_EQ(tcgetattr(pty.slave, &modeAfter), 0);
  EXPECT_EQ(modeAfter.c_lflag, modeBefore.c_lflag);
  EXPECT_EQ(modeAfter.c_iflag, modeBefore.c_iflag);

  sigaction(SIGUSR1, &usr1Before, nullptr);
  sigaction(SIGHUP, &hupBefore, nullptr);
  sigaction(SIGWINCH, &winchBefore, nullptr);
  std::set_terminate(terminateBefore);
}

// A run that dies by std::terminate or a fault writes the emergency reset
// to the terminal's output, not to its input, and gives the mode back.
TEST(TerminalSetup, AnEmergencyEndResetsTheOutputSide) {
  PseudoTerminal input;
  PseudoTerminal output;
  ASSERT_GE(input.slave, 0);
  ASSERT_GE(output.slave, 0);
  termios modeBefore{};
  ASSERT_EQ(tcgetattr(input.slave, &modeBefore), 0);
  const struct {
    const char* name;
    void (*end)();
  } endings[] = {
      {"terminate", [] { std::terminate(); }},
      {"fault", [] { raise(SIGSEGV); }},
  };
  for (const auto& ending : endings) {
    EXPECT_DEATH(
        {
          Terminal terminal;
          terminal.inputFd = input.slave;
          terminal.outputFd = output.slave;
          if (!startTerminal(terminal)) std::exit(0);
          ending.end();
        },
        "")
        << ending.name;
    EXPECT_NE(output.received().find("\x1B[?7h"), std::string::npos) << ending.name;
    EXPECT_EQ(input.received().find("\x1B[?7h"), std::string::npos) << ending.name;
    termios modeAfter{};
    ASSERT_EQ(tcgetattr(input.slave, &modeAfter), 0);
    EXPECT_EQ(modeAfter.c_lflag, modeBefore.c_lflag) << ending.name;
  }
}

TEST(PipedInput, KeysAreReadAsBytesAndTheEndEndsTheRun) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  Console console;
  console.inputFd = pipeEnds[0];
  ASSERT_EQ(write(pipeEnds[1], "a\x1B", 2), 2);
  EXPECT_EQ(readKey(console), 'a');
  EXPECT_EQ(readKey(console), 27);  // nothing followed the ESC in time
  ASSERT_EQ(write(pipeEnds[1], "\x1B[B", 3), 3);
  EXPECT_EQ(readKey(console), 0);
  EXPECT_EQ(readKey(console), 80);
  close(pipeEnds[1]);
  try {
    readKey(console);
    ADD_FAILURE() << "the end of the input did not end the run";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.exitCode, 0);
  }
  close(pipeEnds[0]);
}

}  // namespace
}  // namespace varlune
