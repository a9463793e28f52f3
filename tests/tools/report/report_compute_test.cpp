// The report's pairs as computeReport gathers them from the passes' records
// (no pair aligned again) against each pair aligned and judged the plain
// way, as the browser does it.
#include "tools/report/report_compute.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/run_fixture.h"

namespace varlune {
namespace {

void expectSamePair(const PairResult& gathered, const PairResult& plain) {
  ASSERT_EQ(gathered.pairNumber, plain.pairNumber);
  ASSERT_EQ(gathered.firstWord.text, plain.firstWord.text);
  ASSERT_EQ(gathered.firstWord.letterEnds, plain.firstWord.letterEnds);
  ASSERT_EQ(gathered.secondWord.text, plain.secondWord.text);
  ASSERT_EQ(gathered.secondWord.letterEnds, plain.secondWord.letterEnds);
  for (int pass = 0; pass < passCount; ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass + 1));
    ASSERT_EQ(gathered.passes[pass].relatedness, plain.passes[pass].relatedness);
    ASSERT_EQ(gathered.passes[pass].alignment.size(), plain.passes[pass].alignment.size());
    for (std::size_t p = 0; p < plain.passes[pass].alignment.size(); ++p) {
      ASSERT_EQ(gathered.passes[pass].alignment[p].first, plain.passes[pass].alignment[p].first);
      ASSERT_EQ(gathered.passes[pass].alignment[p].second, plain.passes[pass].alignment[p].second);
    }
  }
}

// Enough pairs for several threads, words with letters beyond ASCII and
// empty ones, and a second list shorter than the first.
// Under the thread sanitizer this also finds any unguarded sharing.
TEST(ReportComputeOnThreads, GatheredPairsAreThoseTheBrowserShows) {
  std::mt19937 random(2026);
  const std::vector<std::string> letters = {"a", "b", "c", "d", "\xC3\xA9", "t", "-", "\\"};
  std::vector<std::string> lists[2];
  for (std::vector<std::string>& list : lists) {
    for (int k = 0; k < 4500; ++k) {
      std::string word;
      for (int n = static_cast<int>(random() % 14); n > 0; --n) word += letters[random() % letters.size()];
      list.push_back(word);
    }
  }
  lists[1].resize(4490);
  for (int minimumMatch : {0, 50, 80}) {
    SCOPED_TRACE("minimum match " + std::to_string(minimumMatch));
    PreparedRun run;
    Stop stop;
    ASSERT_TRUE(prepareRunFromLists(testing::listOf(lists[0]), testing::listOf(lists[1]), run, stop));
    ReportData report;
    computeReport(&run, minimumMatch, {}, report);
    ASSERT_EQ(report.pairs.size(), 4500u);
    AlignmentWork work = newAlignmentWork();
    for (int k = 1; k <= wordPairCount(run); ++k) {
      SCOPED_TRACE("pair " + std::to_string(k));
      PairResult plain;
      computePairResult(run, k, minimumMatch, work, plain);
      expectSamePair(report.pairs[static_cast<std::size_t>(k - 1)], plain);
    }
  }
}

}  // namespace
}  // namespace varlune
