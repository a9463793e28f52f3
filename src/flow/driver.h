// The run from the title screen to the closing screen.
#pragma once
#include "console/console.h"
#include "flow/run.h"

namespace varlune {

// Loads both lists named in the run, showing the progress, and learns their
// letters; the tables are obtained at the size the letters need. A stop
// ends the run with its message; a first list without words ends it with 0.
void loadBothLists(Console& console, Run& run);

// The whole run; returns after the closing screen (exit code 0). Every other
// end of the run throws ProgramExit.
void runProgram(Console& console, Run& run);

// The same for a run already prepared (the lists built in memory, their
// letters learnt, the tables obtained): the title screen, then the passes and
// the browser as after the file prompt.
void runProgramOnPreparedRun(Console& console, Run& run);

}  // namespace varlune
