/*
 * Checks treeOfDataset on Kessler's judged languages: the experts' tree and the distance to it,
 * the refusal of too few languages, and the leaving out of a language without distances. The
 * dataset is read and judged once and shared by the tests, so a test that needs other judgements
 * changes its own copy.
 */
#include "comparison/dataset_tree.h"

#include <gtest/gtest.h>

#include "comparison/newick.h"
#include "comparison/dataset_judgements.h"

namespace varlune {
namespace {

struct KesslerJudged {
  Dataset dataset;
  DatasetJudgements judgements;
};

// The static is filled on the first call and handed out as const afterwards. The checks inside are
// EXPECT_TRUE because ASSERT_TRUE returns without a value, which a lambda returning KesslerJudged
// cannot do.
const KesslerJudged& kessler() {
  static const KesslerJudged judged = [] {
    KesslerJudged made;
    DatasetError error;
    EXPECT_TRUE(readDataset(std::string(VARLUNE_SOURCE_DIR) + "/tests/data/kessler", made.dataset, &error));
    std::vector<std::uint32_t> languages;
    for (std::uint32_t i = 0; i < made.dataset.languages.size(); ++i) languages.push_back(i);
    std::string err;
    EXPECT_TRUE(judgeDataset(made.dataset, languages, FormColumn::segments, ModelSettings{}, 4, made.judgements, &err)) << err;
    return made;
  }();
  return judged;
}

// Whether the tree parts exactly these languages from the rest.
bool hasSplit(const LanguageTree& tree, std::vector<std::string> side) {
  std::vector<bool> in(tree.labels.size(), false);
  for (const std::string& label : side)
    in[static_cast<std::size_t>(std::find(tree.labels.begin(), tree.labels.end(), label) - tree.labels.begin())] = true;
  // A split can be named by either side. Flipping keeps leaf 0 out of the set, so with eight
  // labels the leaves 0 and 1 become 2 to 7, and the comparison counts on splitsOf giving that
  // same side.
  if (in[0]) in.flip();
  for (const TreeSplit& split : splitsOf(tree)) {
    // Leaf k is bit k % 64 of word k / 64, so leaf 70 would be bit 6 of word 1.
    bool same = true;
    for (std::size_t leaf = 0; leaf < in.size(); ++leaf)
      same = same && (((split.leaves[leaf / 64] >> (leaf % 64)) & 1) != 0) == in[leaf];
    if (same) return true;
  }
  return false;
}

TEST(DatasetTree, TheExpertsTreeOfKesslersLanguagesAndTheDistanceToIt) {
  DatasetTreeSettings settings;
  settings.expert = true;
  settings.bootstrap.replicates = 20;
  DatasetTree made;
  std::string err;
  ASSERT_TRUE(treeOfDataset(kessler().dataset, kessler().judgements, settings, made, &err)) << err;
  EXPECT_EQ(made.languages.size(), 8u);
  EXPECT_TRUE(made.leftOut.empty());
  ASSERT_TRUE(made.expertTree);
  EXPECT_TRUE(hasSplit(*made.expertTree, {"English", "German"})) << newickText(*made.expertTree);
  ASSERT_TRUE(made.robinsonFoulds);
  EXPECT_GE(*made.robinsonFoulds, 0);
  EXPECT_LE(*made.robinsonFoulds, 1);
  EXPECT_EQ(*made.robinsonFoulds, normalizedRobinsonFoulds(made.tree, *made.expertTree));
  // Every inner branch has its support.
  for (const TreeSplit& split : splitsOf(made.tree)) EXPECT_TRUE(made.tree.nodes[split.node].support);
}

TEST(DatasetTree, FewerThanThreeLanguagesMakeNoTree) {
  DatasetJudgements two = kessler().judgements;
  // The lists are cut together to stay in step: two languages have one pair.
  two.languages.resize(2);
  two.words.resize(2);
  two.letters.resize(2);
  two.pairs.resize(1);
  DatasetTree made;
  std::string err;
  EXPECT_FALSE(treeOfDataset(kessler().dataset, two, DatasetTreeSettings{}, made, &err));
  EXPECT_EQ(err, "a tree needs at least three languages with distances");
}

TEST(DatasetTree, ALanguageWithoutSharedMeaningsIsLeftOut) {
  DatasetJudgements judgements = kessler().judgements;
  // Language 2 has no word for any concept.
  for (std::size_t other = 0; other < judgements.languages.size(); ++other) {
    if (other == 2) continue;
    // Emptying the seven pairs with language 2 leaves 21 of the 28, which join the other seven
    // languages.
    judgements.pairs[itemPairIndex(judgements.languages.size(), 2, other)] = LanguagePairJudgements{};
  }
  DatasetTree made;
  std::string err;
  ASSERT_TRUE(treeOfDataset(kessler().dataset, judgements, DatasetTreeSettings{}, made, &err)) << err;
  EXPECT_EQ(made.leftOut, (std::vector<std::size_t>{2}));
  EXPECT_EQ(made.tree.labels.size(), 7u);
}

}  // namespace
}  // namespace varlune
