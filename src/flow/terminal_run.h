// A run of the program on the real terminal, from setting it up to giving it
// back: what the program's `main` does, and what a tool does that starts the
// program on lists of its own. Without a terminal the keys come from standard
// input and the last screen goes to standard output.
#pragma once
#include <string_view>

#include "flow/run.h"

namespace varlune {

enum class ProgramStart {
  askForFiles,  // the title screen and the file prompt, as the program starts
  preparedRun,  // the run's lists already built (runProgramOnPreparedRun)
};

// Runs the program and gives its exit code; a run ended by a signal ends the
// process by that signal once the terminal is restored. `programName` starts
// the lines said on standard error.
int runInTerminal(Run& run, ProgramStart start, std::string_view programName);

}  // namespace varlune
