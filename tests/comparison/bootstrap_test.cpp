#include "comparison/bootstrap.h"

#include <gtest/gtest.h>

#include <numeric>

#include "comparison/newick.h"

namespace varlune {
namespace {

TEST(Bootstrap, ResamplesDrawAsManyConceptsAsThereAreFromTheirOwnStream) {
  const std::vector<std::uint32_t> first = resampledConcepts(200, 7, 0);
  EXPECT_EQ(std::accumulate(first.begin(), first.end(), 0u), 200u);
  EXPECT_EQ(resampledConcepts(200, 7, 0), first);
  EXPECT_NE(resampledConcepts(200, 7, 1), first);
  EXPECT_NE(resampledConcepts(200, 8, 0), first);
  // About 1 - 1/e of the concepts are drawn at all.
  const auto drawn = std::count_if(first.begin(), first.end(), [](std::uint32_t w) { return w > 0; });
  EXPECT_GT(drawn, 100);
  EXPECT_LT(drawn, 150);
}

// Six languages in two groups: a b c share most words, d e f too; within a
// group a and b are closest. Concepts 0-39 are related within groups, 40-59
// only between a and b, and concepts 60-61 join c with d (noise).
ConceptOutcomes twoGroups() {
  ConceptOutcomes outcomes = noConceptOutcomes(6, 62);
  auto group = [](std::size_t language) { return language < 3 ? 0 : 1; };
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = i + 1; j < 6; ++j) {
      const std::size_t pair = itemPairIndex(6, i, j);
      for (std::size_t conceptIndex = 0; conceptIndex < 62; ++conceptIndex) {
        bool related = conceptIndex < 40 ? group(i) == group(j) : conceptIndex < 60 ? i == 0 && j == 1 : i == 2 && j == 3;
        if (conceptIndex >= 40 && conceptIndex < 60 && i == 3 && j == 4) related = true;
        outcomeAt(outcomes, pair, conceptIndex) = related ? ConceptOutcome::related : ConceptOutcome::unrelated;
      }
    }
  }
  return outcomes;
}

std::string supportedTree(TreeMethod method, int threads, std::uint64_t seed) {
  const ConceptOutcomes outcomes = twoGroups();
  LanguageTree tree;
  std::string err;
  EXPECT_TRUE(buildLanguageTree(languageDistances(outcomes, {}), {"a", "b", "c", "d", "e", "f"},
                                method, tree, &err))
      << err;
  BootstrapRequest request;
  request.method = method;
  request.replicates = 100;
  request.seed = seed;
  request.threads = threads;
  std::atomic<std::size_t> done{0};
  request.done = &done;
  EXPECT_TRUE(setBootstrapSupport(tree, outcomes, request, &err)) << err;
  EXPECT_EQ(done.load(), 100u);
  return newickText(tree);
}

TEST(BootstrapThreads, SupportIsTheSameOnAnyNumberOfThreads) {
  for (TreeMethod method : {TreeMethod::neighbourJoining, TreeMethod::upgma}) {
    const std::string one = supportedTree(method, 1, 42);
    EXPECT_EQ(supportedTree(method, 3, 42), one);
    EXPECT_EQ(supportedTree(method, 8, 42), one);
    // The groups are parted by every replicate.
    EXPECT_NE(one.find(")100:"), std::string::npos) << one;
  }
}

TEST(Bootstrap, CancelledWorkSaysSo) {
  const ConceptOutcomes outcomes = twoGroups();
  LanguageTree tree;
  ASSERT_TRUE(buildLanguageTree(languageDistances(outcomes, {}), {"a", "b", "c", "d", "e", "f"},
                                TreeMethod::upgma, tree, nullptr));
  std::atomic<bool> cancel{true};
  BootstrapRequest request;
  request.replicates = 10;
  request.cancel = &cancel;
  std::string err;
  EXPECT_FALSE(setBootstrapSupport(tree, outcomes, request, &err));
  EXPECT_EQ(err, "cancelled");
}

}  // namespace
}  // namespace varlune
