#include "flow/terminal_run.h"

#include <signal.h>
#include <unistd.h>

#include <new>
#include <string>

#include "console/console.h"
#include "console/whole_files.h"
#include "flow/driver.h"
#include "text/error_numbers.h"

namespace varlune {
namespace {

struct RunEnd {
  int exitCode = 0;
  int signalNumber = 0;  // the signal that ended the run, 0 for none
};

// Runs the program and tells how the run ended.
RunEnd runToEnd(Console& console, Run& run, ProgramStart start) {
  try {
    if (start == ProgramStart::askForFiles) {
      runProgram(console, run);
    } else {
      runProgramOnPreparedRun(console, run);
    }
    return {};
  } catch (const ProgramExit& exit) {
    return {exit.exitCode, exit.signalNumber};
  } catch (const std::bad_alloc&) {
    try {
      stopProgram(console, memoryExhausted, "obtaining memory for the word lists and tables");
    } catch (const ProgramExit& exit) {
      return {exit.exitCode, 0};
    }
  }
}

void complain(std::string_view programName, std::string_view message) {
  std::string line = std::string(programName) + ": " + std::string(message) + "\n";
  writeAll(STDERR_FILENO, line);
}

// Without a terminal to paint, a script still gets the last screen. A write
// that fails is the stop for a failed write; its message goes where the
// screen could not.
int writeLastScreen(const Console& console, int exitCode) {
  if (writeAll(STDOUT_FILENO, screenAsText(console.screen))) return exitCode;
  writeAll(STDERR_FILENO,
           stopMessage(diskWriteError, "writing the screen to standard output") + "\n");
  return exitCode == 0 ? diskWriteError : exitCode;
}

}  // namespace

int runInTerminal(Run& run, ProgramStart start, std::string_view programName) {
  // A closed output gives a failed write, which the program reports, rather
  // than a signal that would end it unannounced.
  struct sigaction ignoring {};
  struct sigaction pipeActionFound {};
  ignoring.sa_handler = SIG_IGN;
  sigemptyset(&ignoring.sa_mask);
  sigaction(SIGPIPE, &ignoring, &pipeActionFound);

  Console console;
  console.terminal.active = startTerminal(console.terminal);
  if (!console.terminal.active && !console.terminal.modeError.empty()) {
    complain(programName, console.terminal.modeError);
    sigaction(SIGPIPE, &pipeActionFound, nullptr);
    return terminalSetupFailed;
  }
  if (console.terminal.active) {
    console.cancel.raised = endRequestedFlag();
  } else {
    console.inputFd = STDIN_FILENO;
  }
  RunEnd end = runToEnd(console, run, start);
  const bool painted = console.terminal.active;
  refreshConsole(console);
  const bool restored = restoreTerminal(console.terminal);
  if (!console.terminal.modeError.empty()) {
    complain(programName,
             console.terminal.modeError + (restored ? "" : "; `stty sane` puts it right"));
  }
  if (!restored && end.exitCode == 0) end.exitCode = terminalSetupFailed;
  if (end.signalNumber == 0) end.signalNumber = lateEndSignal();
  if (end.signalNumber != 0) endBySignal(end.signalNumber);
  if (!painted) end.exitCode = writeLastScreen(console, end.exitCode);
  sigaction(SIGPIPE, &pipeActionFound, nullptr);
  return end.exitCode;
}

}  // namespace varlune
