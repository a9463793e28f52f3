#include "flow/driver.h"

#include <new>

#include "align/alignment.h"
#include "browser/browser.h"
#include "text/error_numbers.h"
#include "flow/prompt.h"
#include "flow/screens.h"
#include "stats/counting.h"
#include "stats/scores.h"
#include "wordlists/loader.h"

namespace varlune {

namespace {

void loadOneList(Console& console, const std::string& fileName, WordList& list) {
  writeText(console.screen, "Reading from file \"");
  writeText(console.screen, fileName);
  writeText(console.screen, "\". Be patient...");
  refreshConsole(console);
  loadWordList(console, fileName, list);
  writeLine(console.screen, " Done.");
}

void learnListLetters(Console& console, Run& run, const WordList& list,
                      const std::string& fileName) {
  if (learnLetters(run.alphabet, list)) return;
  stopProgram(console, memoryExhausted,
              "learning the letters of \"" + fileName +
                  "\": the two lists hold more different letters than a "
                  "table can take (" +
                  std::to_string(maxLetterCodes - firstExtraLetter) +
                  " beyond plain ASCII)");
}

void obtainTables(Console& console, Run& run) {
  try {
    int letterCount = letterCodeCount(run.alphabet);
    run.firstPassTable = newCorrespondenceTable(letterCount);
    run.secondPassTable = newCorrespondenceTable(letterCount);
  } catch (const std::bad_alloc&) {
    stopProgram(console, memoryExhausted, "obtaining the letter tables");
  }
}

// A run needs at least one pair; without one there is nothing to browse.
void requireWordPairs(Console& console, Run& run) {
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

}  // namespace

void loadBothLists(Console& console, Run& run) {
  endLine(console.screen);
  loadOneList(console, run.firstFileName, run.firstList);
  loadOneList(console, run.secondFileName, run.secondList);
  learnListLetters(console, run, run.firstList, run.firstFileName);
  learnListLetters(console, run, run.secondList, run.secondFileName);
  obtainTables(console, run);
  run.wordPairCount = run.firstList.wordCount;
  requireWordPairs(console, run);
}

bool computeFirstPass(Run& run, CancelFlag cancel) {
  clearTable(run.firstPassTable);
  clearTable(run.secondPassTable);
  std::vector<Letter> first;
  std::vector<Letter> second;
  for (int k = 1; k <= run.wordPairCount; ++k) {
    if (cancelRaised(cancel)) return false;
    wordLetters(run.alphabet, run.firstList.encoding, wordAt(run.firstList, k), first);
    wordLetters(run.alphabet, run.secondList.encoding, wordAt(run.secondList, k), second);
    countAllPairs(run.firstPassTable, first, second);
  }
  computeTotals(run.firstPassTable);
  computeMatchScores(run.firstPassTable);
  return true;
}

bool computeSecondPass(Run& run, CancelFlag cancel) {
  clearTable(run.secondPassTable);
  std::vector<Letter> first;
  std::vector<Letter> second;
  std::vector<Letter> alignedFirst;
  std::vector<Letter> alignedSecond;
  for (int k = 1; k <= run.wordPairCount; ++k) {
    if (cancelRaised(cancel)) return false;
    wordLetters(run.alphabet, run.firstList.encoding, wordAt(run.firstList, k), first);
    wordLetters(run.alphabet, run.secondList.encoding, wordAt(run.secondList, k), second);
    alignPair(run.firstPassTable, first, second, run.minimumMatch, alignedFirst,
              alignedSecond);
    countAlignedPairs(run.secondPassTable, alignedFirst, alignedSecond);
  }
  computeTotals(run.secondPassTable);
  computeMatchScores(run.secondPassTable);
  return true;
}

void runProgram(Console& console, Run& run) {
  clearScreen(console.screen);
  showTitleScreen(console.screen);
  askWordListFiles(console, run.firstFileName, run.secondFileName);
  loadBothLists(console, run);

  writePassHeading(console, "*** FIRST PASS ***");
  if (!computeFirstPass(run, console.cancel)) endCancelledRun(console);
  writeLine(console.screen, " Done.");
  for (;;) {
    browsePairs(console, run, 1, run.quitRequested);
    if (run.quitRequested) break;
    writePassHeading(console, "*** SECOND PASS ****");
    if (!computeSecondPass(run, console.cancel)) endCancelledRun(console);
    browsePairs(console, run, 2, run.quitRequested);
    if (run.quitRequested) break;
  }
  showClosingScreen(console.screen);
}

}  // namespace varlune
