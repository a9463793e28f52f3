// A tree of languages: leaves are languages, each branch has a length, and
// an inner branch may carry its bootstrap support. An unrooted tree (neighbour
// joining) hangs from an inner node of three or more branches; a rooted one
// (UPGMA) from a node of two.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varlune {

constexpr std::int32_t noNode = -1;

struct TreeNode {
  std::int32_t parent = noNode;
  std::vector<std::uint32_t> children;
  double length = 0;                 // of the branch to the parent
  std::int32_t leaf = noNode;        // index into LanguageTree::labels; noNode inside
  std::optional<double> support;     // 0 to 1: share of the replicates with the branch
};

struct LanguageTree {
  std::vector<std::string> labels;   // per leaf: the language
  std::vector<TreeNode> nodes;
  std::uint32_t root = 0;
  bool rooted = false;
};

// Every node, each before its children and the children in their order: the
// order in which Newick writes them and a drawing from the root meets them.
std::vector<std::uint32_t> nodesFromRoot(const LanguageTree& tree);

// The leaves in that order.
std::vector<std::uint32_t> leafOrder(const LanguageTree& tree);

// The same tree hung from the middle of its longest way between two leaves,
// for drawing an unrooted tree: the branch that holds the middle is cut in
// two below a new root, both parts keeping its support; every other branch
// keeps its length and support, whichever way it now points. A rooted tree,
// or one without lengths, is given back as it is.
LanguageTree midpointRooted(const LanguageTree& tree);

// One side of a branch: per leaf whether it lies there, 64 leaves to a word.
using LeafSet = std::vector<std::uint64_t>;

// The branch above `node` and the leaves it parts from the others, given as
// the side without leaf 0 so that one partition has one spelling.
struct TreeSplit {
  std::uint32_t node = 0;
  LeafSet leaves;
};

// Every inner branch that parts at least two leaves from at least two
// others, in node order; of two branches that make one partition (the two
// below a rooted tree's root) only the first.
std::vector<TreeSplit> splitsOf(const LanguageTree& tree);

// The normalized Robinson-Foulds distance: the partitions found in one tree
// but not the other, over all partitions of both (0 the same topology, 1 none
// shared). None when neither tree has a partition (fewer than four leaves),
// or when their leaves differ.
std::optional<double> normalizedRobinsonFoulds(const LanguageTree& first,
                                               const LanguageTree& second);

// Each inner branch's support: the share of the replicates (trees of the
// same leaves, in the same order) that have its partition. Both branches
// under a rooted tree's root get it.
void setSupport(LanguageTree& tree, const std::vector<LanguageTree>& replicates);

}  // namespace varlune
