// The run from the title screen to the closing screen.
#pragma once
#include "console/console.h"
#include "flow/run.h"

namespace varlune {

// Loads both lists and learns their letters; the tables are obtained at the
// size the letters need.
void loadBothLists(Console& console, Run& run);
// Counts every pair into the first-pass table, then totals and scores it.
void computeFirstPass(Run& run);
// Aligns every pair over the first-pass table under the minimumMatch in
// force and counts the alignments into the cleared second-pass table.
void computeSecondPass(Run& run);

// The whole run; returns after the closing screen (exit code 0). Every other
// end of the run throws ProgramExit.
void runProgram(Console& console, Run& run);

}  // namespace varlune
