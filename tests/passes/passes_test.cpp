#include "passes/passes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "support/run_fixture.h"

namespace varlune {
namespace {

// Pairs in which the second language writes most letters one letter on, so
// that both passes find correspondences and the alignments hold gaps.
void relatedLists(int pairs, std::vector<std::string>& first, std::vector<std::string>& second) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> letter('a', 'j');
  std::uniform_int_distribution<int> length(1, 9);
  std::uniform_int_distribution<int> chance(0, 9);
  for (int k = 0; k < pairs; ++k) {
    std::string a;
    std::string b;
    for (int n = length(random); n > 0; --n) {
      const char c = static_cast<char>(letter(random));
      a += c;
      if (chance(random) < 7) b += static_cast<char>(c + 1);
      if (chance(random) < 2) b += static_cast<char>(letter(random));
    }
    first.push_back(a);
    second.push_back(b);
  }
}

PreparedRun preparedRelatedRun(int pairs) {
  std::vector<std::string> first;
  std::vector<std::string> second;
  relatedLists(pairs, first, second);
  PreparedRun run;
  Stop stop;
  EXPECT_TRUE(prepareRunFromLists(testing::listOf(first), testing::listOf(second), run, stop));
  return run;
}

void expectSameTable(const CorrespondenceTable& a, const CorrespondenceTable& b) {
  EXPECT_EQ(a.pairCounts, b.pairCounts);
  EXPECT_EQ(a.matchScores, b.matchScores);
  EXPECT_EQ(a.rowTotals, b.rowTotals);
  EXPECT_EQ(a.columnTotals, b.columnTotals);
  EXPECT_EQ(a.grandTotal, b.grandTotal);
}

bool isCleared(const CorrespondenceTable& table) {
  for (std::uint32_t count : table.pairCounts)
    if (count != 0) return false;
  return table.grandTotal == 0;
}

// Each pass starts from a cleared table, so computing it again gives the
// same table, never one counted twice.
TEST(Passes, ComputedAgainTheyGiveTheSameTables) {
  PreparedRun run = preparedRelatedRun(300);
  computeFirstPass(run);
  ASSERT_GT(run.firstPassTable.grandTotal, 0);
  computeSecondPass(run, initialMinimumMatch);
  ASSERT_GT(run.secondPassTable.grandTotal, 0);
  const CorrespondenceTable firstOnce = run.firstPassTable;
  const CorrespondenceTable secondOnce = run.secondPassTable;

  computeSecondPass(run, 0);
  computeSecondPass(run, initialMinimumMatch);
  expectSameTable(run.secondPassTable, secondOnce);

  computeFirstPass(run);
  expectSameTable(run.firstPassTable, firstOnce);
  // The second pass stood on the first; a new first pass clears it.
  EXPECT_TRUE(isCleared(run.secondPassTable));
  computeSecondPass(run, initialMinimumMatch);
  expectSameTable(run.secondPassTable, secondOnce);
}

// Raised, the cancel flag gives up either pass before its next pair; the
// pass says so and leaves its table unscored. Lowered, it changes nothing.
TEST(Passes, ARaisedCancelFlagGivesUpEitherPass) {
  PreparedRun run = preparedRelatedRun(300);
  const std::atomic<bool> lowered{false};
  ASSERT_TRUE(computeFirstPass(run, CancelFlag{&lowered}));
  ASSERT_TRUE(computeSecondPass(run, initialMinimumMatch, CancelFlag{&lowered}));
  const CorrespondenceTable firstDone = run.firstPassTable;
  const CorrespondenceTable secondDone = run.secondPassTable;
  PreparedRun unflagged = preparedRelatedRun(300);
  computeFirstPass(unflagged);
  computeSecondPass(unflagged, initialMinimumMatch);
  expectSameTable(firstDone, unflagged.firstPassTable);
  expectSameTable(secondDone, unflagged.secondPassTable);

  const std::atomic<bool> raised{true};
  EXPECT_FALSE(computeSecondPass(run, initialMinimumMatch, CancelFlag{&raised}));
  EXPECT_TRUE(isCleared(run.secondPassTable));
  EXPECT_FALSE(computeFirstPass(run, CancelFlag{&raised}));
  EXPECT_TRUE(isCleared(run.firstPassTable));
}

// The second pass counts along the alignments that judging each pair over
// the first-pass table gives, so every gap its alignments hold is counted.
TEST(Passes, TheSecondPassCountsAlongTheFirstPassAlignments) {
  PreparedRun run = preparedRelatedRun(300);
  computeFirstPass(run);
  computeSecondPass(run, initialMinimumMatch);
  AlignmentWork work = newAlignmentWork();
  PairJudgement judgement;
  std::int64_t alignedPositions = 0;
  for (int pair = 1; pair <= wordPairCount(run); ++pair) {
    judgeRunPair(run, 1, pair, initialMinimumMatch, work, judgement);
    alignedPositions += static_cast<std::int64_t>(judgement.alignment.alignedFirst.size());
  }
  // Every aligned position is counted once, and each letter facing a gap
  // once more for each neighbour of the gap, so there are at least as many.
  EXPECT_GE(run.secondPassTable.grandTotal, alignedPositions);
  EXPECT_GT(run.secondPassTable.rowTotals[gapLetter] + run.secondPassTable.columnTotals[gapLetter], 0u);
}

// A pair judged in a pass is judged over that pass's table.
TEST(Passes, JudgingAPairReadsTheTableOfItsPass) {
  PreparedRun run = preparedRelatedRun(300);
  computeFirstPass(run);
  computeSecondPass(run, initialMinimumMatch);
  EXPECT_EQ(&passTable(run, 1), &run.firstPassTable);
  EXPECT_EQ(&passTable(run, 2), &run.secondPassTable);
  AlignmentWork work = newAlignmentWork();
  int differing = 0;
  for (int pair = 1; pair <= wordPairCount(run); ++pair) {
    for (int pass : {1, 2}) {
      PairJudgement judged;
      judgeRunPair(run, pass, pair, initialMinimumMatch, work, judged);
      Alignment direct;
      alignPair(passTable(run, pass), lettersOfWord(run.firstLetters, pair),
                lettersOfWord(run.secondLetters, pair), initialMinimumMatch, work, direct);
      EXPECT_EQ(judged.alignment.alignedFirst, direct.alignedFirst);
      EXPECT_EQ(judged.alignment.alignedSecond, direct.alignedSecond);
      EXPECT_EQ(judged.relatedness, relatednessOf(direct));
      EXPECT_EQ(judged.verdict, verdictSentenceOf(direct));
    }
    PairJudgement first;
    PairJudgement second;
    judgeRunPair(run, 1, pair, initialMinimumMatch, work, first);
    judgeRunPair(run, 2, pair, initialMinimumMatch, work, second);
    differing += first.relatedness != second.relatedness;
  }
  EXPECT_GT(differing, 0);  // the passes' tables do differ
}

// Any number of threads gives the tables of one thread: the same counts,
// totals and scores in both passes, at the thresholds the browser allows.
// Under the thread sanitizer this also finds any unguarded sharing.
TEST(PassesOnThreads, ManyThreadsGiveTheTablesOfOne) {
  PreparedRun run = preparedRelatedRun(3000);
  computeFirstPassOn(run, 1);
  const CorrespondenceTable firstAlone = run.firstPassTable;
  for (int threads : {2, 3, 8, 33}) {
    SCOPED_TRACE(::testing::Message() << threads << " threads");
    computeFirstPassOn(run, threads);
    expectSameTable(run.firstPassTable, firstAlone);
  }
  computeFirstPass(run);
  expectSameTable(run.firstPassTable, firstAlone);
  for (int minimumMatch : {0, 50, 80}) {
    computeSecondPassOn(run, minimumMatch, 1);
    const CorrespondenceTable secondAlone = run.secondPassTable;
    ASSERT_GT(secondAlone.grandTotal, 0);
    for (int threads : {2, 3, 8, 33}) {
      SCOPED_TRACE(::testing::Message() << threads << " threads at " << minimumMatch);
      computeSecondPassOn(run, minimumMatch, threads);
      expectSameTable(run.secondPassTable, secondAlone);
    }
    computeSecondPass(run, minimumMatch);
    expectSameTable(run.secondPassTable, secondAlone);
  }
  // Every thread gives up on a raised cancel flag.
  const std::atomic<bool> raised{true};
  EXPECT_FALSE(computeSecondPassOn(run, initialMinimumMatch, 8, CancelFlag{&raised}));
  EXPECT_TRUE(isCleared(run.secondPassTable));
  EXPECT_FALSE(computeFirstPassOn(run, 8, CancelFlag{&raised}));
  EXPECT_TRUE(isCleared(run.firstPassTable));
}

}  // namespace
}  // namespace varlune
