// The passes as they run, against the plain way for every pair: aligned by
// alignPair over the compact rows and counted by countAlignedPairs from the
// aligned strings, on every instruction set and on threads.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "align/chain_kernels.h"
#include "passes/passes.h"
#include "stats/counting.h"
#include "stats/scores.h"
#include "support/counting_reference.h"
#include "support/run_fixture.h"
#include "support/simd_targets.h"

namespace varlune {
namespace {

// Words of few letters, so that ties are common, of every length a list
// stores, empty ones and letters beyond ASCII among them, and a second
// list shorter than the first.
PreparedRun preparedRun(std::uint32_t seed, int pairs, int longest, const std::string& alphabet) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> length(0, longest);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> chance(0, 49);
  std::vector<std::string> lists[2];
  for (std::vector<std::string>& list : lists) {
    for (int k = 0; k < pairs; ++k) {
      std::string word;
      for (int n = length(random); n > 0; --n) {
        if (chance(random) == 0 && word.size() + 2 <= 255) {
          word += "\xC3\xA9";  // one letter beyond ASCII
          continue;
        }
        if (word.size() < 255) word += alphabet[pick(random)];
      }
      list.push_back(word);
    }
  }
  lists[1].resize(lists[1].size() - 3);
  PreparedRun run;
  Stop stop;
  EXPECT_TRUE(prepareRunFromLists(testing::listOf(lists[0]), testing::listOf(lists[1]), run, stop));
  return run;
}

// The second pass and the judging of every pair, one pair after the other.
struct PlainPasses {
  CorrespondenceTable secondPassTable;
  std::vector<Alignment> firstAlignments;
  std::vector<Alignment> secondAlignments;
};

PlainPasses plainPasses(const PreparedRun& run, int minimumMatch) {
  PlainPasses plain;
  plain.secondPassTable = newCorrespondenceTable(run.firstPassTable.letterCount);
  AlignmentWork work = newAlignmentWork();
  plain.firstAlignments.resize(static_cast<std::size_t>(wordPairCount(run)));
  for (int k = 1; k <= wordPairCount(run); ++k) {
    Alignment& alignment = plain.firstAlignments[static_cast<std::size_t>(k - 1)];
    alignPair(run.firstPassTable, lettersOfWord(run.firstLetters, k),
              lettersOfWord(run.secondLetters, k), minimumMatch, work, alignment);
    testing::countAlignedPairs(plain.secondPassTable, alignment.alignedFirst, alignment.alignedSecond);
  }
  computeTotals(plain.secondPassTable);
  computeMatchScores(plain.secondPassTable);
  plain.secondAlignments.resize(static_cast<std::size_t>(wordPairCount(run)));
  for (int k = 1; k <= wordPairCount(run); ++k)
    alignPair(plain.secondPassTable, lettersOfWord(run.firstLetters, k),
              lettersOfWord(run.secondLetters, k), minimumMatch, work,
              plain.secondAlignments[static_cast<std::size_t>(k - 1)]);
  return plain;
}

void expectRecords(const PreparedRun& run, const PairRecords& records,
                   const std::vector<Alignment>& expected) {
  Alignment alignment;
  for (int k = 1; k <= wordPairCount(run); ++k) {
    const Alignment& plain = expected[static_cast<std::size_t>(k - 1)];
    recordedAlignment(records, run, k, alignment);
    ASSERT_EQ(alignment.alignedFirst, plain.alignedFirst) << "pair " << k;
    ASSERT_EQ(alignment.alignedSecond, plain.alignedSecond) << "pair " << k;
    ASSERT_EQ(alignment.matched, plain.matched) << "pair " << k;
    ASSERT_EQ(alignment.firstMatchChain, plain.firstMatchChain) << "pair " << k;
    ASSERT_EQ(recordedRelatedness(records, k), relatednessOf(plain)) << "pair " << k;
  }
}

// With readable scores only, the same records over tables that differ in
// cells no alignment reads.
void expectLikePlainPasses(PreparedRun& run, int threads, bool readableScoresOnly = false) {
  computeFirstPassOn(run, threads);
  PassWork work;  // kept from one minimum match to the next
  for (int minimumMatch : {0, 50, 80}) {
    SCOPED_TRACE("minimum match " + std::to_string(minimumMatch) + " on " +
                 std::to_string(threads) + " threads" +
                 (readableScoresOnly ? ", readable scores only" : ""));
    const PlainPasses plain = plainPasses(run, minimumMatch);
    PairRecords firstRecords;
    PassOptions options;
    options.threads = threads;
    options.records = &firstRecords;
    options.work = &work;
    options.readableScoresOnly = readableScoresOnly;
    if (readableScoresOnly) {
      ASSERT_TRUE(computeFirstPassWith(run, options));
    }
    ASSERT_TRUE(computeSecondPassWith(run, minimumMatch, options));
    ASSERT_EQ(run.secondPassTable.pairCounts, plain.secondPassTable.pairCounts);
    if (!readableScoresOnly) {
      ASSERT_EQ(run.secondPassTable.matchScores, plain.secondPassTable.matchScores);
    }
    expectRecords(run, firstRecords, plain.firstAlignments);
    PairRecords secondRecords;
    options.records = &secondRecords;
    ASSERT_TRUE(judgeEveryPair(run, 2, minimumMatch, options));
    EXPECT_EQ(secondRecords.passNumber, 2);
    expectRecords(run, secondRecords, plain.secondAlignments);
  }
}

TEST(PassRecords, PassesEqualThePlainWayOnEveryInstructionSet) {
  testing::onEveryInstructionSet([] {
    PreparedRun few = preparedRun(11, 400, 12, "abc");
    expectLikePlainPasses(few, 1);
    PreparedRun random = preparedRun(12, 300, 80, "abcd");
    expectLikePlainPasses(random, 1);
    PreparedRun longest = preparedRun(13, 60, 255, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ");
    expectLikePlainPasses(longest, 1);
    PreparedRun scoredInPart = preparedRun(15, 200, 20, "abcdefghijklmnop");
    expectLikePlainPasses(scoredInPart, 1, true);
  });
}

// Under the thread sanitizer this also finds any unguarded sharing.
TEST(PassRecordsOnThreads, ManyThreadsGiveTheRecordsOfThePlainWay) {
  PreparedRun run = preparedRun(14, 3000, 20, "abcdefg");
  for (int threads : {2, 5, 16}) expectLikePlainPasses(run, threads);
}

}  // namespace
}  // namespace varlune
