#include "comparison/language_tree.h"

#include <algorithm>
#include <map>

namespace varlune {

namespace {

constexpr std::size_t leavesPerWord = 64;

LeafSet emptyLeafSet(std::size_t leaves) {
  return LeafSet((leaves + leavesPerWord - 1) / leavesPerWord, 0);
}

void addLeaf(LeafSet& set, std::size_t leaf) {
  set[leaf / leavesPerWord] |= std::uint64_t{1} << (leaf % leavesPerWord);
}

bool hasLeaf(const LeafSet& set, std::size_t leaf) {
  return ((set[leaf / leavesPerWord] >> (leaf % leavesPerWord)) & 1) != 0;
}

std::size_t leafCount(const LeafSet& set) {
  std::size_t count = 0;
  for (std::uint64_t word : set) count += static_cast<std::size_t>(__builtin_popcountll(word));
  return count;
}

// The side of the partition without leaf 0.
void spellWithoutFirstLeaf(LeafSet& set, std::size_t leaves) {
  if (!hasLeaf(set, 0)) return;
  for (std::uint64_t& word : set) word = ~word;
  const std::size_t spare = set.size() * leavesPerWord - leaves;
  if (spare > 0) set.back() &= ~std::uint64_t{0} >> spare;
}

// Nodes with every child before its parent.
std::vector<std::uint32_t> childrenFirst(const LanguageTree& tree) {
  std::vector<std::uint32_t> order = nodesFromRoot(tree);
  std::reverse(order.begin(), order.end());
  return order;
}

// Per node, the leaves below it.
std::vector<LeafSet> leavesBelow(const LanguageTree& tree) {
  std::vector<LeafSet> below(tree.nodes.size(), emptyLeafSet(tree.labels.size()));
  for (std::uint32_t node : childrenFirst(tree)) {
    const TreeNode& at = tree.nodes[node];
    if (at.leaf != noNode) addLeaf(below[node], static_cast<std::size_t>(at.leaf));
    for (std::uint32_t child : at.children) {
      for (std::size_t w = 0; w < below[node].size(); ++w) below[node][w] |= below[child][w];
    }
  }
  return below;
}

// The partitions of a tree as a sorted list, each once.
std::vector<LeafSet> partitionsOf(const LanguageTree& tree) {
  std::vector<LeafSet> partitions;
  for (TreeSplit& split : splitsOf(tree)) partitions.push_back(std::move(split.leaves));
  std::sort(partitions.begin(), partitions.end());
  return partitions;
}

}  // namespace

std::vector<std::uint32_t> nodesFromRoot(const LanguageTree& tree) {
  std::vector<std::uint32_t> order;
  std::vector<std::uint32_t> stack{tree.root};
  while (!stack.empty()) {
    const std::uint32_t node = stack.back();
    stack.pop_back();
    order.push_back(node);
    const auto& children = tree.nodes[node].children;
    for (auto child = children.rbegin(); child != children.rend(); ++child) stack.push_back(*child);
  }
  return order;
}

std::vector<std::uint32_t> leafOrder(const LanguageTree& tree) {
  std::vector<std::uint32_t> order;
  for (std::uint32_t node : nodesFromRoot(tree))
    if (tree.nodes[node].leaf != noNode) order.push_back(static_cast<std::uint32_t>(tree.nodes[node].leaf));
  return order;
}

std::vector<TreeSplit> splitsOf(const LanguageTree& tree) {
  const std::size_t leaves = tree.labels.size();
  std::vector<LeafSet> below = leavesBelow(tree);
  std::vector<TreeSplit> splits;
  std::vector<LeafSet> seen;
  for (std::uint32_t node = 0; node < tree.nodes.size(); ++node) {
    if (node == tree.root || tree.nodes[node].leaf != noNode) continue;
    LeafSet side = below[node];
    const std::size_t count = leafCount(side);
    if (count < 2 || count + 2 > leaves) continue;
    spellWithoutFirstLeaf(side, leaves);
    if (std::find(seen.begin(), seen.end(), side) != seen.end()) continue;
    seen.push_back(side);
    splits.push_back({node, std::move(side)});
  }
  return splits;
}

std::optional<double> normalizedRobinsonFoulds(const LanguageTree& first,
                                               const LanguageTree& second) {
  if (first.labels != second.labels) return std::nullopt;
  const std::vector<LeafSet> a = partitionsOf(first);
  const std::vector<LeafSet> b = partitionsOf(second);
  if (a.empty() && b.empty()) return std::nullopt;
  std::vector<LeafSet> shared;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(shared));
  const double differing = static_cast<double>(a.size() + b.size() - 2 * shared.size());
  return differing / static_cast<double>(a.size() + b.size());
}

void setSupport(LanguageTree& tree, const std::vector<LanguageTree>& replicates) {
  std::map<LeafSet, std::size_t> found;
  for (const LanguageTree& replicate : replicates) {
    for (LeafSet& partition : partitionsOf(replicate)) ++found[std::move(partition)];
  }
  const std::size_t leaves = tree.labels.size();
  const double total = static_cast<double>(std::max<std::size_t>(replicates.size(), 1));
  std::vector<LeafSet> below = leavesBelow(tree);
  for (std::uint32_t node = 0; node < tree.nodes.size(); ++node) {
    TreeNode& at = tree.nodes[node];
    at.support.reset();
    if (node == tree.root || at.leaf != noNode) continue;
    const std::size_t count = leafCount(below[node]);
    if (count < 2 || count + 2 > leaves) continue;
    spellWithoutFirstLeaf(below[node], leaves);
    const auto entry = found.find(below[node]);
    at.support = static_cast<double>(entry == found.end() ? 0 : entry->second) / total;
  }
}

}  // namespace varlune
