// The program's entry point: the real terminal around one run.
#include <unistd.h>

#include <new>

#include "console/console.h"
#include "text/error_numbers.h"
#include "flow/driver.h"

namespace varlune {
namespace {

// Runs the program and gives the exit code of however the run ended.
int runToExitCode(Console& console) {
  try {
    Run run;
    runProgram(console, run);
    return 0;
  } catch (const ProgramExit& exit) {
    return exit.exitCode;
  } catch (const std::bad_alloc&) {
    try {
      stopProgram(console, memoryExhausted, "obtaining memory for the word lists and tables");
    } catch (const ProgramExit& exit) {
      return exit.exitCode;
    }
  }
}

}  // namespace
}  // namespace varlune

int main() {
  using namespace varlune;
  Console console;
  console.terminal.active = startTerminal(console.terminal);
  if (!console.terminal.active) console.inputFd = 0;
  int exitCode = runToExitCode(console);
  const bool painted = console.terminal.active;
  refreshConsole(console);
  restoreTerminal(console.terminal);
  // Without a terminal to paint, a script still gets the last screen.
  if (!painted) {
    std::string text = screenAsText(console.screen);
    bool written = write(STDOUT_FILENO, text.data(), text.size()) >= 0;
    if (!written && exitCode == 0) exitCode = diskWriteError;
  }
  return exitCode;
}
