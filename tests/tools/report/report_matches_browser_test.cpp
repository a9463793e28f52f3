// Every pair's relatedness, verdict and alignment in the tool's TSV against
// what the pair browser shows for it: the lists loaded and both passes
// computed by the program's driver, each pair drawn into the screen model.
#include <gtest/gtest.h>

#include "align/verdict.h"
#include "browser/browser.h"
#include "flow/driver.h"
#include "support/run_fixture.h"
#include "support/report_test_support.h"
#include "tools/report/tsv_cells.h"

namespace varlune::testing {
namespace {

// A TSV row without a model holds pair, pass, the two words, relatedness, verdict, sureness and
// the two alignments, read below as cells 0 to 8.
constexpr std::size_t tsvColumns = 9;
// Screen columns before the first aligned letter, cut off by alignedOnScreen.
constexpr int alignedIndent = 23;

// The run the interactive program makes for the two files after M N and O.
void programRun(Run& run, const std::string& first, const std::string& second, int minimum) {
  // The file names are set on the run before loading, so the scripted console is given no input.
  Console console = scriptedConsole("");
  run.prepared.firstFileName = first;
  run.prepared.secondFileName = second;
  loadBothLists(console, run);
  computeFirstPass(run.prepared);
  run.minimumMatch = minimum;
  computeSecondPass(run.prepared, run.minimumMatch);
}

// An aligned cell as the screen writes it: letters, a space at a gap.
std::string asScreenWrites(const std::string& cell) {
  std::string shown;
  std::size_t start = 0;
  // The size test alone would let an empty cell through once, as an empty token, hence the second
  // condition.
  while (start <= cell.size() && !cell.empty()) {
    std::size_t space = cell.find(' ', start);
    if (space == std::string::npos) space = cell.size();
    const std::string token = cell.substr(start, space - start);
    shown += token == "-" ? " " : letterOfToken(token);
    start = space + 1;
  }
  // Gaps at the end would be blanks that a trimmed row does not show: "h - a n t -" becomes "h
  // ant". A cell of gaps alone finds nothing, and npos + 1 wraps to 0, so all of it is erased.
  shown.erase(shown.find_last_not_of(' ') + 1);
  return shown;
}

std::string sentenceOf(const std::string& verdict, const std::string& sureness) {
  if (verdict == "related") return "I am " + sureness + "% sure that they ARE related.";
  if (verdict == "not related") return "I am " + sureness + "% sure that they are NOT related.";
  return "I have no idea whether they are related or not.";
}

// A row no longer than the indent gives "", because substr throws when it starts beyond the end.
std::string alignedOnScreen(const ScreenModel& screen, int row) {
  std::string text = trimmedRow(screen, row);
  return text.size() > alignedIndent ? text.substr(alignedIndent) : "";
}

void expectTsvMatchesBrowser(const std::string& first, const std::string& second, int minimum) {
  SCOPED_TRACE(first + " / " + second + ", minimum match " + std::to_string(minimum));
  const ProcessOutcome outcome =
      runReport({examplePath(first), examplePath(second), "--minimum-match", std::to_string(minimum)});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.standardError;
  const auto rows = readTsvRows(outcome.standardOutput);
  Run run;
  programRun(run, examplePath(first), examplePath(second), minimum);
  // One header, then two rows for each pair.
  ASSERT_EQ(rows.size(), 1u + 2u * static_cast<std::size_t>(wordPairCount(run.prepared)));
  AlignmentWork work = newAlignmentWork();
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    ASSERT_EQ(row.size(), tsvColumns);
    const int pass = std::stoi(row[1]);
    PairView view;
    view.currentPair = std::stoi(row[0]);
    // Rows 1 and 2 belong to pair 1, rows 3 and 4 to pair 2; odd rows are pass 1 and even rows
    // pass 2.
    ASSERT_EQ(view.currentPair, static_cast<int>((r + 1) / 2));
    ASSERT_EQ(pass, r % 2 == 1 ? 1 : 2);
    const BrowsedPass browsed = browsedPassOf(run.prepared, pass);
    // The alignment is put into the view first; both the drawing and the relatedness check below
    // read it from there.
    alignShownPair(browsed, run.minimumMatch, work, view);
    ScreenModel screen;
    drawPairScreen(screen, browsed, run.minimumMatch, view);
    SCOPED_TRACE("pair " + row[0] + ", pass " + row[1]);
    EXPECT_EQ(std::stoi(row[4]), relatednessOf(view.alignment));
    // The search text stops after the pass number; the whole line is compared below. The sentence
    // is expected one row under it and the two alignments three and four rows under it.
    const int pairLine = rowContaining(screen, "  (word pair #" + row[0] + ", pass #" + row[1]);
    ASSERT_GT(pairLine, 0);
    EXPECT_EQ(trimmedRow(screen, pairLine),
              row[2] + "/" + row[3] + "  (word pair #" + row[0] + ", pass #" + row[1] + ")");
    EXPECT_EQ(trimmedRow(screen, pairLine + 1), sentenceOf(row[5], row[6]));
    EXPECT_EQ(alignedOnScreen(screen, pairLine + 3), asScreenWrites(row[7]));
    EXPECT_EQ(alignedOnScreen(screen, pairLine + 4), asScreenWrites(row[8]));
  }
}

TEST(ReportMatchesBrowser, EveryPairOfTheExamplesInBothPasses) {
  expectTsvMatchesBrowser("dutch.txt", "english.txt", 50);
  expectTsvMatchesBrowser("swedish.txt", "norwegian.txt", 50);
  expectTsvMatchesBrowser("tiny-a.txt", "tiny-b.txt", 50);
}

// 0 and 80 are the two ends of the range that --minimum-match accepts.
TEST(ReportMatchesBrowser, UnderOtherMinimumMatches) {
  expectTsvMatchesBrowser("dutch.txt", "english.txt", 0);
  expectTsvMatchesBrowser("swedish.txt", "norwegian.txt", 30);
  expectTsvMatchesBrowser("dutch.txt", "english.txt", 80);
}

}  // namespace
}  // namespace varlune::testing
