// The program started on a run whose lists are already built, as a tool
// starts it on two languages of a dataset: the same passes and browser as
// after the file prompt, and a screen that keeps a segment of several
// characters (a dataset's "tʃ") in its grid column and its alignment place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/browser.h"
#include "flow/driver.h"
#include "support/letter_runs.h"
#include "support/run_fixture.h"

namespace varlune {
namespace {

using namespace varlune::testing;

struct Outcome {
  Console console;
  int exitCode = -1;
  bool returned = false;
};

Outcome runOnPrepared(varlune::Run& run, const std::string& keys) {
  Outcome outcome{scriptedConsole(keys)};
  try {
    runProgramOnPreparedRun(outcome.console, run);
    outcome.returned = true;
    outcome.exitCode = 0;
  } catch (const ProgramExit& exit) {
    outcome.exitCode = exit.exitCode;
  }
  return outcome;
}

TEST(PreparedRunDriver, BrowsesBothPassesAsAfterTheFilePrompt) {
  varlune::Run fromFiles;
  prepareRun(fromFiles, {"water", "vuur", "hand", "naam"}, {"wasser", "feuer", "hand", "name"});
  varlune::Run prepared;
  prepareRun(prepared, {"water", "vuur", "hand", "naam"}, {"wasser", "feuer", "hand", "name"});
  // The run's tables come out of the driver's own first pass.
  clearTable(prepared.prepared.firstPassTable);
  const Outcome outcome = runOnPrepared(prepared, "NNOJ2\rQQ");
  EXPECT_TRUE(outcome.returned);
  EXPECT_EQ(prepared.prepared.firstPassTable.matchScores, fromFiles.prepared.firstPassTable.matchScores);
  EXPECT_TRUE(prepared.quitRequested);
  // On the closing screen after the second pass.
  EXPECT_EQ(rowContaining(outcome.console.screen, "(word pair #"), 0);
  const Outcome browsing = runOnPrepared(prepared, "NNOJ2\r");
  EXPECT_EQ(shownPair(browsing.console.screen), 2);
  EXPECT_NE(rowContaining(browsing.console.screen, "pass #2)"), 0);
}

TEST(PreparedRunDriver, ListsWithoutWordsEndWithTheProgramsMessage) {
  varlune::Run run;
  prepareLetterRun({}, {}, run.prepared);
  const Outcome outcome = runOnPrepared(run, "");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(outcome.returned);
  EXPECT_NE(rowContaining(outcome.console.screen, "holds no words"), 0);
}

TEST(PreparedRunDriver, WideSegmentsKeepTheGridAndTheAlignmentInColumns) {
  varlune::Run run;
  prepareLetterRun({{"tʃ", "a", "k", "ɔ̃"}, {"a"}}, {{"k", "a", "tʃʰːw", "ɔ"}, {"a"}},
                   run.prepared);
  computeFirstPass(run.prepared);
  const auto outcome = browseWithKeys(run, 1, "");
  const ScreenModel& screen = outcome.console.screen;
  // Four letters: the header on row 8, the grid rows 9 to 12. The label
  // column is as wide as "tʃ" (2 cells), each field one more than "tʃʰːw"
  // (5 cells: t, ʃ, ʰ, ː and w).
  EXPECT_EQ(trimmedRow(screen, 8), "       k     a tʃʰːw     ɔ");
  EXPECT_EQ(rowText(screen, 9).substr(0, 3), "tʃ");
  EXPECT_EQ(rowText(screen, 10).substr(0, 3), "a  ");
  for (int row = 9; row <= 12; ++row) {
    const std::string text = trimmedRow(screen, row);
    // Every row ends its fourth field in the header's last column.
    EXPECT_EQ(letterCells(text), letterCells(trimmedRow(screen, 8))) << row;
  }
  const int aligned = rowContaining(screen, "The best I found were: ");
  ASSERT_NE(aligned, 0);
  // Each aligned position as wide as the wider of its two letters.
  const std::string first = rowText(screen, aligned).substr(23);
  const std::string second = rowText(screen, aligned + 1).substr(23);
  EXPECT_EQ(letterCells(first), letterCells(second));
}

}  // namespace
}  // namespace varlune
