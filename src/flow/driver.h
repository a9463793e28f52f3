// The run from the title screen to the closing screen.
#pragma once
#include "console/console.h"
#include "flow/run.h"

namespace varlune {

// Loads both lists and learns their letters; the tables are obtained at the
// size the letters need.
void loadBothLists(Console& console, Run& run);
// Counts every pair into the first-pass table, then totals and scores it.
// False when `cancel` was raised before the last pair: the table is then
// left part counted.
bool computeFirstPass(Run& run, CancelFlag cancel = {});
// Aligns every pair over the first-pass table under the minimumMatch in
// force and counts the alignments into the cleared second-pass table.
// False, the table part counted, when `cancel` was raised.
bool computeSecondPass(Run& run, CancelFlag cancel = {});

// The whole run; returns after the closing screen (exit code 0). Every other
// end of the run throws ProgramExit.
void runProgram(Console& console, Run& run);

}  // namespace varlune
