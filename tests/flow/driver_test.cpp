/*
 * Tests whole runs inside the test process, with a scripted console in place of a terminal. File
 * names and browser keys go in as one string, and the results are read from the console's screen
 * and the run's tables. Both belong to the caller, so they can still be examined after a
 * ProgramExit has unwound the program. Where a test needs an expected result, it often builds a
 * second run directly from the word lists and compares the two.
 */
#include "flow/driver.h"

#include <gtest/gtest.h>

#include <atomic>

#include "browser/browser.h"
#include "flow/screens.h"
#include "support/run_fixture.h"
#include "support/temp_files.h"

namespace varlune {
namespace {

using namespace varlune::testing;

// Words pair up by position, water with wasser and vuur with feuer, so both lists must keep the
// same length and order; a test below counts on 16 pairs.
const std::vector<std::string> dutchWords = {
    "water", "vuur", "hand", "voet", "hart", "oor", "oog", "naam",
    "nacht", "ster", "zout", "melk", "brood", "vis", "boom", "huis"};
const std::vector<std::string> germanWords = {
    "wasser", "feuer", "hand", "fuss", "herz", "ohr", "auge", "name",
    "nacht", "stern", "salz", "milch", "brot", "fisch", "baum", "haus"};

// An exit code of -1 means the program neither returned nor threw ProgramExit. `returned` is
// needed because both ways of ending can give 0.
struct ProgramOutcome {
  Console console;
  varlune::Run run;
  int exitCode = -1;
  bool returned = false;
};

// Runs the whole program over two word-list files with scripted keys.
struct DriverTest : ::testing::Test {
  TempDirectory directory;
  std::string firstFile = directory.write("dutch.txt", wordListText("Dutch", dutchWords));
  std::string secondFile =
      directory.write("german.txt", wordListText("German", germanWords));

  void run(ProgramOutcome& outcome, const std::string& browserKeys) {
    // Each file name ends with a carriage return, as the answer to one prompt; what follows is
    // left for the browser.
    outcome.console = scriptedConsole(firstFile + "\r" + secondFile + "\r" + browserKeys);
    try {
      runProgram(outcome.console, outcome.run);
      outcome.returned = true;
      outcome.exitCode = 0;
    } catch (const ProgramExit& exit) {
      outcome.exitCode = exit.exitCode;
    }
  }
};

TEST_F(DriverTest, SecondPassIsTheSameOnEveryVisitUnderTheSameMinimum) {
  ProgramOutcome once;
  ProgramOutcome thrice;
  run(once, "NN\x1b[BO");
  // O is pressed three times here against once above. Neither script changes the minimum, and both
  // must end on the same view, since whole screens are compared.
  run(thrice, "NN\x1b[BOOJ4\rO");
  EXPECT_EQ(allRows(once.console.screen), allRows(thrice.console.screen));
  EXPECT_EQ(once.run.prepared.secondPassTable.pairCounts, thrice.run.prepared.secondPassTable.pairCounts);
  EXPECT_EQ(once.run.prepared.secondPassTable.matchScores, thrice.run.prepared.secondPassTable.matchScores);
}

TEST_F(DriverTest, MinimumSetBeforeOtherPassGovernsTheSecondPass) {
  ProgramOutcome changed;
  run(changed, "M0\rO");
  varlune::Run expected;
  prepareRun(expected, dutchWords, germanWords);
  expected.minimumMatch = 0;
  // The minimum must be set before this call, which takes it as an argument.
  computeSecondPass(expected.prepared, expected.minimumMatch);
  EXPECT_EQ(changed.run.prepared.secondPassTable.pairCounts, expected.prepared.secondPassTable.pairCounts);

  varlune::Run underDefault;
  prepareRun(underDefault, dutchWords, germanWords);
  computeSecondPass(underDefault.prepared, underDefault.minimumMatch);
  // Guards the comparison above: if both minimums gave the same counts, it would pass even with
  // the key's change ignored.
  EXPECT_NE(expected.prepared.secondPassTable.pairCounts, underDefault.prepared.secondPassTable.pairCounts);
}

TEST_F(DriverTest, QuitInFirstPassSkipsSecondPassAndShowsClosingScreen) {
  ProgramOutcome outcome;
  run(outcome, "NQq");
  EXPECT_TRUE(outcome.returned);
  // A total of 0 shows that the second-pass table was never filled.
  EXPECT_EQ(outcome.run.prepared.secondPassTable.grandTotal, 0);
  EXPECT_EQ(trimmedRow(outcome.console.screen, 3), std::string(26, ' ') + "That was");
  EXPECT_EQ(trimmedRow(outcome.console.screen, 12),
            centreText(60, "varlune@example.org"));
  EXPECT_EQ(outcome.console.screen.cursorRow, 13);
}

TEST_F(DriverTest, LoadingMessagesAndFirstPassHeading) {
  ProgramOutcome outcome;
  run(outcome, "");  // the keys run out in the first-pass browser
  EXPECT_EQ(wordPairCount(outcome.run.prepared), 16);
  ProgramOutcome atPrompt;
  atPrompt.console = scriptedConsole(firstFile + "\r" + secondFile + "\r");
  varlune::Run& state = atPrompt.run;
  clearScreen(atPrompt.console.screen);
  state.prepared.firstFileName = firstFile;
  state.prepared.secondFileName = secondFile;
  // Loading is called by itself, with the file names set by hand, so the run does not go on to the
  // browser and the progress text can be read.
  loadBothLists(atPrompt.console, state);
  EXPECT_EQ(trimmedRow(atPrompt.console.screen, 2),
            "Reading from file \"" + firstFile + "\". Be patient... Done.");
}

// A run asked to end while it loads gives up the loading and ends as an
// interrupt does: the progress text stays open, and no stop is written.
TEST_F(DriverTest, ACancelRaisedWhileLoadingEndsTheRunWithoutAStop) {
  // Raised before the run starts and declared before the outcome, so it outlives the console that
  // points to it.
  const std::atomic<bool> raised{true};
  ProgramOutcome outcome;
  outcome.console = scriptedConsole(firstFile + "\r" + secondFile + "\r");
  outcome.console.cancel.raised = &raised;
  try {
    runProgram(outcome.console, outcome.run);
  } catch (const ProgramExit& exit) {
    outcome.exitCode = exit.exitCode;
  }
  // 130 is 128 + 2, the usual code for an end by interrupt.
  EXPECT_EQ(outcome.exitCode, 130);
  const ScreenModel& screen = outcome.console.screen;
  EXPECT_EQ(trimmedRow(screen, screen.cursorRow),
            "Reading from file \"" + firstFile + "\". Be patient...");
  EXPECT_EQ(rowContaining(screen, "Runtime error"), 0);
}

TEST(DriverSecondPassBrowser, MinimumChangesAlignmentsAtOnceButNotTheTable) {
  varlune::Run run;
  prepareRun(run, dutchWords, germanWords);
  computeSecondPass(run.prepared, run.minimumMatch);
  // Copies, not references: the browser works on this same run, and the tables must be compared
  // with their state before it.
  const std::vector<std::uint32_t> counts = run.prepared.secondPassTable.pairCounts;
  const std::vector<std::uint8_t> scores = run.prepared.secondPassTable.matchScores;

  BrowseOutcome changed = browseWithKeys(run, 2, "M0\r");
  EXPECT_EQ(run.minimumMatch, 0);
  EXPECT_EQ(run.prepared.secondPassTable.pairCounts, counts);
  EXPECT_EQ(run.prepared.secondPassTable.matchScores, scores);
  varlune::Run preset;
  prepareRun(preset, dutchWords, germanWords);
  computeSecondPass(preset.prepared, preset.minimumMatch);
  // Set only after the table is computed, to match the browser's case: alignments under 0 over a
  // table made under the default.
  preset.minimumMatch = 0;
  BrowseOutcome expected = browseWithKeys(preset, 2, "");
  EXPECT_EQ(allRows(changed.console.screen), allRows(expected.console.screen));
}

TEST(DriverLists, ShorterSecondListGivesEmptySecondWords) {
  varlune::Run run;
  prepareRun(run, {"abc", "de"}, {"abd"});
  BrowseOutcome outcome = browseWithKeys(run, 1, "N");
  // The second list has no word number 2, so nothing stands after the slash.
  EXPECT_EQ(rowContaining(outcome.console.screen, "de/  (word pair #2, pass #1)"), 15);
  EXPECT_EQ(trimmedRow(outcome.console.screen, 18), "The best I found were: de");
}

TEST(DriverLists, EmptyFirstListEndsCleanlyWithAMessage) {
  TempDirectory directory;
  std::string empty = directory.write("empty.txt", "Nothing\r\n0\r\n");
  std::string other = directory.write("other.txt", wordListText("Other", {"a"}));
  Console console = scriptedConsole(empty + "\r" + other + "\r");
  varlune::Run run;
  // Starting from -1, a 0 can come only from a ProgramExit; a plain return would leave -1 and
  // fail.
  int exitCode = -1;
  try {
    runProgram(console, run);
  } catch (const ProgramExit& exit) {
    exitCode = exit.exitCode;
  }
  EXPECT_EQ(exitCode, 0);
  EXPECT_NE(rowContaining(console.screen, "holds no words"), 0);
}

}  // namespace
}  // namespace varlune
