#include "comparison/language_tree.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "comparison/comparison_fixtures.h"
#include "comparison/newick.h"
#include "comparison/tree_building.h"
#include "support/newick_reader.h"

namespace varlune {
namespace {

using testing::readNewick;
using testing::readNewickWithLabels;

const std::vector<std::string> fiveLabels{"a", "b", "c", "d", "e"};

LanguageTree treeOf(const std::string& newick) { return readNewickWithLabels(newick, fiveLabels); }

// Each split as the labels on its side without the first leaf.
std::vector<std::string> splitNames(const LanguageTree& tree) {
  std::vector<std::string> names;
  for (const TreeSplit& split : splitsOf(tree)) {
    std::string name;
    for (std::size_t leaf = 0; leaf < tree.labels.size(); ++leaf) {
      if ((split.leaves[leaf / 64] >> (leaf % 64)) & 1) name += tree.labels[leaf];
    }
    names.push_back(name);
  }
  return names;
}

TEST(LanguageTree, SplitsOfUnrootedAndRootedTrees) {
    // In node order: ((a,b),c) parts d e from the rest, then (a,b) parts c d e.
  EXPECT_EQ(splitNames(treeOf("(((a,b),c),d,e);")), (std::vector<std::string>{"de", "cde"}));
  // Both branches below a rooted tree's root make one partition.
  EXPECT_EQ(splitNames(treeOf("((a,b),(c,(d,e)));")), (std::vector<std::string>{"cde", "de"}));
  // Three or fewer leaves part nothing; a star neither.
  EXPECT_TRUE(splitsOf(readNewick("((a,b),c);")).empty());
  EXPECT_TRUE(splitsOf(treeOf("(a,b,c,d,e);")).empty());
}

TEST(LanguageTree, NormalizedRobinsonFoulds) {
  const LanguageTree tree = treeOf("(((a,b),c),d,e);");
  EXPECT_EQ(normalizedRobinsonFoulds(tree, treeOf("((a,b),(c,(d,e)));")), 0.0);
  // {a b} | {c d e} against {a c} | {b d e}; {d e} shared: 2 of 4 differ.
  EXPECT_EQ(normalizedRobinsonFoulds(tree, treeOf("(((a,c),b),d,e);")), 0.5);
  EXPECT_EQ(normalizedRobinsonFoulds(tree, treeOf("(((a,d),b),c,e);")), 1.0);
  // A star shares nothing and has nothing: 2 of 2.
  EXPECT_EQ(normalizedRobinsonFoulds(tree, treeOf("(a,b,c,d,e);")), 1.0);
  EXPECT_FALSE(normalizedRobinsonFoulds(readNewick("(a,b,c);"), readNewick("(a,b,c);")));
  EXPECT_FALSE(normalizedRobinsonFoulds(tree, readNewick("(((a,b),c),d,f);")));
}

TEST(LanguageTree, SupportIsTheShareOfReplicatesWithTheBranch) {
  LanguageTree tree = treeOf("(((a,b),c),d,e);");
  setSupport(tree, {treeOf("(((a,b),c),d,e);"), treeOf("(((a,c),b),d,e);"),
                    treeOf("((a,b),(c,(d,e)));"), treeOf("(a,b,c,d,e);")});
  // The node of (a,b) is 2, of ((a,b),c) is 1.
  ASSERT_TRUE(tree.nodes[2].support);
  EXPECT_DOUBLE_EQ(*tree.nodes[2].support, 0.5);
  EXPECT_DOUBLE_EQ(*tree.nodes[1].support, 0.75);
  EXPECT_FALSE(tree.nodes[tree.root].support);
  EXPECT_FALSE(tree.nodes[3].support);  // a leaf
  EXPECT_EQ(newickText(tree), "(((a:0,b:0)50:0,c:0)75:0,d:0,e:0);\n");
  EXPECT_EQ(leafOrder(tree), (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
}

TEST(LanguageTree, MidpointRootingCutsTheBranchOfTheMiddle) {
  // The longest way runs from c to a (5 + 1 + 1 = 7): its middle lies on
  // c's branch, 3.5 from c.
  LanguageTree tree = treeOf("((a:1,b:1)80:1,c:5,d:1,e:0.5);");
  const LanguageTree rooted = midpointRooted(tree);
  EXPECT_TRUE(rooted.rooted);
  EXPECT_EQ(newickText(rooted), "(c:3.5,((a:1,b:1)80:1,d:1,e:0.5):1.5);\n");
  EXPECT_EQ(normalizedRobinsonFoulds(tree, rooted), 0.0);
  // The middle (6 from a and from d) at the old root, on the way to c and
  // d: that branch is cut at its top, both parts keeping its support.
  const LanguageTree twoSides = midpointRooted(treeOf("((a:4,b:1)70:2,(c:1,d:4)60:2,e:0.1);"));
  EXPECT_EQ(newickText(twoSides), "(((a:4,b:1)70:2,e:0.1)60:0,(c:1,d:4)60:2);\n");
  // A rooted tree stays as it is.
  const LanguageTree upgma = treeOf("((a:1,b:1):1,(c:1,d:1):1);");
  EXPECT_EQ(newickText(midpointRooted(upgma)), newickText(upgma));
}

// The example of Saitou and Nei's method as textbooks work it: the tree
// (((a:2,b:3):3,c:4):2,d:2,e:1).
ItemDistances textbookDistances() {
  return testing::distancesOfRows(
      {{0, 5, 9, 9, 8}, {5, 0, 10, 10, 9}, {9, 10, 0, 8, 7}, {9, 10, 8, 0, 3}, {8, 9, 7, 3, 0}});
}

// The length of the path between two leaves.
double pathLength(const LanguageTree& tree, std::int32_t firstLeaf, std::int32_t secondLeaf) {
  auto nodeOf = [&tree](std::int32_t leaf) {
    for (std::uint32_t node = 0; node < tree.nodes.size(); ++node)
      if (tree.nodes[node].leaf == leaf) return static_cast<std::int32_t>(node);
    return noNode;
  };
  std::vector<double> above(tree.nodes.size(), -1);
  double length = 0;
  for (std::int32_t at = nodeOf(firstLeaf); at != noNode; at = tree.nodes[at].parent) {
    above[at] = length;
    length += tree.nodes[at].length;
  }
  length = 0;
  for (std::int32_t at = nodeOf(secondLeaf); at != noNode; at = tree.nodes[at].parent) {
    if (above[at] >= 0) return length + above[at];
    length += tree.nodes[at].length;
  }
  return -1;
}

TEST(TreeBuilding, NeighbourJoiningGivesTheTextbookTree) {
  LanguageTree tree;
  std::string err;
  ASSERT_TRUE(buildLanguageTree(textbookDistances(), fiveLabels, TreeMethod::neighbourJoining,
                                tree, &err))
      << err;
  EXPECT_FALSE(tree.rooted);
  std::vector<std::string> splits = splitNames(tree);
  std::sort(splits.begin(), splits.end());
  EXPECT_EQ(splits, (std::vector<std::string>{"cde", "de"}));
  // The distances are additive, so the tree gives each back.
  for (std::int32_t i = 0; i < 5; ++i) {
    for (std::int32_t j = i + 1; j < 5; ++j)
      EXPECT_NEAR(pathLength(tree, i, j), distanceBetween(textbookDistances(), i, j), 1e-9);
  }
}

TEST(TreeBuilding, NeighbourJoiningOfThreeLanguagesIsAStar) {
  LanguageTree tree;
  std::string err;
  ASSERT_TRUE(buildLanguageTree(testing::distancesOfRows({{0, 3, 4}, {3, 0, 5}, {4, 5, 0}}), {"a", "b", "c"},
                                TreeMethod::neighbourJoining, tree, &err))
      << err;
  EXPECT_EQ(newickText(tree), "(a:1,b:2,c:3);\n");
}

TEST(TreeBuilding, UpgmaPutsEveryJoinAtHalfItsDistance) {
  // The five items of the average-linkage test: joins at 17, 22, 28 and 33.
  const ItemDistances distances = testing::distancesOfRows({{0, 17, 21, 31, 23},
                                                             {17, 0, 30, 34, 21},
                                                             {21, 30, 0, 28, 39},
                                                             {31, 34, 28, 0, 43},
                                                             {23, 21, 39, 43, 0}});
  LanguageTree tree;
  ASSERT_TRUE(buildLanguageTree(distances, fiveLabels, TreeMethod::upgma, tree, nullptr));
  EXPECT_TRUE(tree.rooted);
  // Each join's two parts in the order of their cluster numbers: e (4)
  // before the cluster of a and b (5).
  EXPECT_EQ(newickText(tree), "((e:11,(a:8.5,b:8.5):2.5):5.5,(c:14,d:14):2.5);\n");
}

TEST(TreeBuilding, RefusesTooFewLanguagesAndUnknownDistances) {
  LanguageTree tree;
  std::string err;
  EXPECT_FALSE(buildLanguageTree(unknownItemDistances(2), {"a", "b"}, TreeMethod::upgma, tree, &err));
  EXPECT_EQ(err, "a tree needs at least three languages with distances");
  ItemDistances gap = textbookDistances();
  setDistance(gap, 1, 3, unknownDistance);
  EXPECT_FALSE(buildLanguageTree(gap, fiveLabels, TreeMethod::neighbourJoining, tree, &err));
  EXPECT_EQ(err, "a tree needs the distance of every two of its languages");
  TreeMethod method;
  EXPECT_TRUE(parseTreeMethod("upgma", method));
  EXPECT_EQ(method, TreeMethod::upgma);
  EXPECT_FALSE(parseTreeMethod("NJ", method));
}

TEST(Newick, LengthsAndSupportAsWritten) {
  LanguageTree tree = readNewick("((x:0.1234567,y:2)0.5:1e-9,z:3,w:0.25);");
  tree.labels = {"x", "Sôya", "z", "w"};
  tree.nodes[1].support = 0.874;
  EXPECT_EQ(newickText(tree), "((x:0.123457,Sôya:2)87:0,z:3,w:0.25);\n");
}

}  // namespace
}  // namespace varlune
