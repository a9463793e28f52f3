// Every way of aligning a pair against the others through one harness, on
// every instruction set the kernels are built for and this processor runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/alignment_harness.h"
#include "support/random_words.h"
#include "support/simd_targets.h"

namespace varlune {
namespace {

using testing::AlignmentWay;

void expectSameAlignment(const Alignment& got, const Alignment& expected) {
  ASSERT_EQ(got.alignedFirst, expected.alignedFirst);
  ASSERT_EQ(got.alignedSecond, expected.alignedSecond);
  ASSERT_EQ(got.matched, expected.matched);
  ASSERT_EQ(got.firstMatchChain, expected.firstMatchChain);
}

// Each way against the first of `ways` on the same pair.
void expectWaysAgree(std::span<const AlignmentWay> ways, const CorrespondenceTable& table,
                     const std::vector<Letter>& first, const std::vector<Letter>& second,
                     int minimumMatch, testing::AlignmentWays& work) {
  Alignment expected;
  testing::alignWith(ways[0], table, first, second, minimumMatch, work, expected);
  for (AlignmentWay way : ways.subspan(1)) {
    SCOPED_TRACE(testing::alignmentWayName(way) + " against " +
                 testing::alignmentWayName(ways[0]));
    Alignment got;
    testing::alignWith(way, table, first, second, minimumMatch, work, got);
    expectSameAlignment(got, expected);
  }
}

// Short words, empty ones included, in a table of the usual size and in one
// too small for some of their letters: every way aligns as the reference.
TEST(AlignmentWays, EveryWayAlignsAsThePlainReferenceOnEveryInstructionSet) {
  for (int letterCount : {130, 100}) testing::onEveryInstructionSet([&] {
    testing::RandomWords pairs;
    CorrespondenceTable table = newCorrespondenceTable(letterCount);
    testing::AlignmentWays work;
    for (int minimumMatch : {0, 50, 80}) {
      for (int round = 0; round < 400; ++round) {
        if (round % 20 == 0) pairs.score(table);
        const int longest = round % 50 == 0 ? 40 : 12;
        const int alphabet = 2 + pairs.below(4);
        std::vector<Letter> first = pairs.word(longest, alphabet);
        std::vector<Letter> second = pairs.word(longest, alphabet);
        if (round % 13 == 0) first.clear();
        if (round % 17 == 0) second.clear();
        SCOPED_TRACE(std::to_string(letterCount) + " letters, minimum match " +
                     std::to_string(minimumMatch) + ", round " + std::to_string(round));
        expectWaysAgree(testing::everyAlignmentWay, table, first, second, minimumMatch, work);
      }
    }
  });
}

// Up to the longest words a list stores, where the reference takes too long:
// the fast ways agree with each other.
TEST(AlignmentWays, FastWaysAgreeOnTheLongestWordsOnEveryInstructionSet) {
  testing::onEveryInstructionSet([] {
    testing::RandomWords pairs;
    CorrespondenceTable table = newCorrespondenceTable(130);
    testing::AlignmentWays work;
    for (int minimumMatch : {0, 50, 80}) {
      for (int round = 0; round < 30; ++round) {
        if (round % 10 == 0) pairs.score(table);
        const int longest = round % 3 == 0 ? maxWordLetters : 100;
        const int alphabet = round % 2 == 0 ? 5 : 60;
        const std::vector<Letter> first = pairs.word(longest, alphabet);
        const std::vector<Letter> second = pairs.word(longest, alphabet);
        SCOPED_TRACE("minimum match " + std::to_string(minimumMatch) + ", round " +
                     std::to_string(round));
        expectWaysAgree(testing::everyFastAlignmentWay, table, first, second, minimumMatch,
                        work);
      }
    }
  });
}

}  // namespace
}  // namespace varlune
