/*
 * Drives a session through its screens in a fixed order: the two word lists are named and loaded,
 * or come already prepared, then each pass is computed and handed to the pair browser. The Console
 * and the Run go by reference through all the steps, so what one step stores the next one reads.
 * Steps that cannot go on leave by an exception instead of returning a status, so the code after
 * them may take success for granted.
 */
#include "flow/driver.h"

#include "browser/browser.h"
#include "flow/prompt.h"
#include "flow/screens.h"

namespace varlune {

namespace {

// Does not come back: stopProgram throws ProgramExit. `stop` must have been filled by the call
// that failed.
void endWithStop(Console& console, const Stop& stop) {
  stopProgram(console, stop.errorNumber, stop.place);
}

void showReading(Console& console, const std::string& fileName) {
  writeText(console.screen, "Reading from file \"");
  writeText(console.screen, fileName);
  writeText(console.screen, "\". Be patient...");
  refreshConsole(console);
}

void showListLoaded(Console& console, bool loaded, const Stop& stop) {
  if (!loaded) {
    // A raised cancel also makes a load fail, so the flag is looked at first; only without it does
    // `stop` describe the failure.
    if (cancelRaised(console.cancel)) endCancelledRun(console);
    endWithStop(console, stop);
  }
  writeLine(console.screen, " Done.");
}

// A run needs at least one pair; without one there is nothing to browse.
void requireWordPairs(Console& console, const PreparedRun& run) {
  if (wordPairCount(run) >= 1) return;
  endLine(console.screen);
  writeText(console.screen, "The first wordlist, \"");
  writeText(console.screen, run.firstFileName);
  writeLine(console.screen, "\", holds no words: there is no word pair to compare.");
  endProgram(console, 0);
}

void writePassHeading(Console& console, std::string_view heading) {
  clearScreen(console.screen);
  writeLine(console.screen, centreText(centringWidth, heading));
  endLine(console.screen);
  writeText(console.screen, "Computing letter correspondences (be patient)...");
  // Painted before the long computation starts, so that the user sees the heading while waiting.
  refreshConsole(console);
}

void browsePass(Console& console, Run& run, int passNumber) {
  browsePairs(console, browsedPassOf(run.prepared, passNumber), run.minimumMatch,
              run.quitRequested);
}

// From the first pass to the closing screen.
void browseBothPasses(Console& console, Run& run) {
  writePassHeading(console, "*** FIRST PASS ***");
  if (!computeFirstPass(run.prepared, console.cancel)) endCancelledRun(console);
  writeLine(console.screen, " Done.");
  // Leaving the second pass without quitting leads back to the first, whose results are browsed
  // again without being recomputed.
  for (;;) {
    browsePass(console, run, 1);
    if (run.quitRequested) break;
    writePassHeading(console, "*** SECOND PASS ****");
    // Computed anew on each round, because the browser may have changed minimumMatch since the
    // last one.
    if (!computeSecondPass(run.prepared, run.minimumMatch, console.cancel)) {
      endCancelledRun(console);
    }
    browsePass(console, run, 2);
    if (run.quitRequested) break;
  }
  showClosingScreen(console.screen);
}

}  // namespace

// The second list is read at once, beside the first where there is a core
// for it; each is said to be done as it would be one after the other.
void loadBothLists(Console& console, Run& run) {
  endLine(console.screen);
  Stop stop;
  {
    RunListsLoading loading;
    showReading(console, run.prepared.firstFileName);
    startLoadingRunLists(&run.prepared, console.cancel, loading);
    // The first list is waited for before the second is announced, which keeps the messages in
    // order although both loads are under way.
    showListLoaded(console, loadFirstRunList(loading, stop), stop);
    showReading(console, run.prepared.secondFileName);
    showListLoaded(console, finishLoadingRunLists(loading, stop), stop);
  }
  if (!finishPreparation(run.prepared, stop)) endWithStop(console, stop);
  requireWordPairs(console, run.prepared);
}

void runProgram(Console& console, Run& run) {
  clearScreen(console.screen);
  showTitleScreen(console.screen);
  askWordListFiles(console, run.prepared.firstFileName, run.prepared.secondFileName);
  loadBothLists(console, run);
  browseBothPasses(console, run);
}

void runProgramOnPreparedRun(Console& console, Run& run) {
  clearScreen(console.screen);
  showTitleScreen(console.screen);
  // The lists did not come through loadBothLists, so its check for an empty first list is made
  // here.
  requireWordPairs(console, run.prepared);
  browseBothPasses(console, run);
}

}  // namespace varlune
