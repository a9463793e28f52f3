#include "flow/driver.h"

#include "browser/browser.h"
#include "flow/prompt.h"
#include "flow/screens.h"

namespace varlune {

namespace {

void stopWith(Console& console, const Stop& stop) {
  stopProgram(console, stop.errorNumber, stop.place);
}

void loadOneList(Console& console, int listNumber, PreparedRun& run) {
  const std::string& fileName = listNumber == 1 ? run.firstFileName : run.secondFileName;
  writeText(console.screen, "Reading from file \"");
  writeText(console.screen, fileName);
  writeText(console.screen, "\". Be patient...");
  refreshConsole(console);
  Stop stop;
  if (!loadRunList(listNumber, &run, &stop, console.cancel)) {
    if (cancelRaised(console.cancel)) endCancelledRun(console);
    stopWith(console, stop);
  }
  writeLine(console.screen, " Done.");
}

// A run needs at least one pair; without one there is nothing to browse.
void requireWordPairs(Console& console, const PreparedRun& run) {
  if (run.wordPairCount >= 1) return;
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
  refreshConsole(console);
}

void browsePass(Console& console, Run& run, int passNumber) {
  browsePairs(console, browsedPassOf(run.prepared, passNumber), &run.minimumMatch,
              &run.quitRequested);
}

// From the first pass to the closing screen.
void browseBothPasses(Console& console, Run& run) {
  writePassHeading(console, "*** FIRST PASS ***");
  if (!computeFirstPass(&run.prepared, console.cancel)) endCancelledRun(console);
  writeLine(console.screen, " Done.");
  for (;;) {
    browsePass(console, run, 1);
    if (run.quitRequested) break;
    writePassHeading(console, "*** SECOND PASS ****");
    if (!computeSecondPass(&run.prepared, run.minimumMatch, console.cancel)) {
      endCancelledRun(console);
    }
    browsePass(console, run, 2);
    if (run.quitRequested) break;
  }
  showClosingScreen(console.screen);
}

}  // namespace

void loadBothLists(Console& console, Run& run) {
  endLine(console.screen);
  loadOneList(console, 1, run.prepared);
  loadOneList(console, 2, run.prepared);
  Stop stop;
  if (!finishPreparation(&run.prepared, &stop)) stopWith(console, stop);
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
  requireWordPairs(console, run.prepared);
  browseBothPasses(console, run);
}

}  // namespace varlune
