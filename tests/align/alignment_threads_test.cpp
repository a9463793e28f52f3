// A scored table is only read by an alignment, so alignments on several
// threads, each with its own work space, give what one after the other give.
// Run under the thread sanitizer (-DVARLUNE_TSAN=ON) this also finds any
// write to the shared table.
#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

#include "align/alignment.h"
#include "align/verdict.h"
#include "stats/counting.h"
#include "stats/scores.h"
#include "support/counting_reference.h"

namespace varlune {
namespace {

constexpr int tableLetters = 128;
constexpr int pairCount = 2000;

struct WordPairs {
  std::vector<std::vector<Letter>> first;
  std::vector<std::vector<Letter>> second;
};

// The second word writes most letters one letter on and changes the rest,
// so the scores hold real matches and the alignments real gaps.
WordPairs relatedPairs() {
  std::mt19937 random(23);
  std::uniform_int_distribution<int> letter('a', 'p');
  std::uniform_int_distribution<int> length(0, 24);
  std::uniform_int_distribution<int> chance(0, 9);
  WordPairs pairs;
  for (int k = 0; k < pairCount; ++k) {
    std::vector<Letter> a;
    std::vector<Letter> b;
    for (int n = length(random); n > 0; --n) {
      const auto l = static_cast<Letter>(letter(random));
      a.push_back(l);
      if (chance(random) < 7) b.push_back(static_cast<Letter>(l + 1));
      if (chance(random) < 2) b.push_back(static_cast<Letter>(letter(random)));
    }
    pairs.first.push_back(a);
    pairs.second.push_back(b);
  }
  return pairs;
}

CorrespondenceTable scoredTable(const WordPairs& pairs) {
  CorrespondenceTable table = newCorrespondenceTable(tableLetters);
  for (int k = 0; k < pairCount; ++k) testing::countAllPairsCellByCell(table, pairs.first[k], pairs.second[k]);
  computeTotals(table);
  computeMatchScores(table);
  return table;
}

struct Result {
  Alignment alignment;
  int relatedness = 0;
};

// Aligns pairs `from`, `from + step`, ... with a work space of its own.
void alignEvery(const CorrespondenceTable& table, const WordPairs& pairs, int minimumMatch,
                int from, int step, std::vector<Result>& results) {
  AlignmentWork work = newAlignmentWork();
  for (int k = from; k >= 0 && k < pairCount; k += step) {
    alignPair(table, pairs.first[k], pairs.second[k], minimumMatch, work,
              results[static_cast<std::size_t>(k)].alignment);
    results[static_cast<std::size_t>(k)].relatedness =
        relatednessOf(results[static_cast<std::size_t>(k)].alignment);
  }
}

TEST(AlignmentThreads, TwoThreadsOverOneTableGiveTheSequentialResults) {
  const WordPairs pairs = relatedPairs();
  const CorrespondenceTable table = scoredTable(pairs);
  const std::vector<std::uint8_t> scoresBefore = table.matchScores;
  for (int minimumMatch : {0, 50}) {
    std::vector<Result> sequential(pairCount);
    alignEvery(table, pairs, minimumMatch, 0, 1, sequential);

    // Both threads align every pair, one forwards and one backwards, so that
    // they read the same table at once throughout.
    std::vector<Result> forwards(pairCount);
    std::vector<Result> backwards(pairCount);
    std::thread one(alignEvery, std::cref(table), std::cref(pairs), minimumMatch, 0, 1,
                    std::ref(forwards));
    std::thread other(alignEvery, std::cref(table), std::cref(pairs), minimumMatch,
                      pairCount - 1, -1, std::ref(backwards));
    one.join();
    other.join();

    int matched = 0;
    for (int k = 0; k < pairCount; ++k) {
      const Result& expected = sequential[static_cast<std::size_t>(k)];
      for (const std::vector<Result>* threaded : {&forwards, &backwards}) {
        const Result& got = (*threaded)[static_cast<std::size_t>(k)];
        ASSERT_EQ(got.alignment.alignedFirst, expected.alignment.alignedFirst) << k;
        ASSERT_EQ(got.alignment.alignedSecond, expected.alignment.alignedSecond) << k;
        ASSERT_EQ(got.alignment.matched, expected.alignment.matched) << k;
        ASSERT_EQ(got.alignment.firstMatchChain, expected.alignment.firstMatchChain) << k;
        ASSERT_EQ(got.relatedness, expected.relatedness) << k;
      }
      matched += expected.alignment.matched;
    }
    EXPECT_GT(matched, pairCount / 2) << "the pairs hold real matches";
    EXPECT_LT(matched, pairCount) << "and pairs without any";
  }
  EXPECT_EQ(table.matchScores, scoresBefore);
}

}  // namespace
}  // namespace varlune
