/*
 * Walks, re-roots and compares language trees. Comparison rests on bit sets: the leaves below each
 * node are gathered from the children up, and each inner branch becomes the set on its side
 * without leaf 0, so that equal partitions are equal keys in any tree with the same label order.
 * Both the distance between trees and the replicate support count these keys. Midpoint rooting
 * drops the directions, finds the longest way between leaves, cuts its middle branch and hangs the
 * tree again from there.
 */
#include "comparison/language_tree.h"

#include <algorithm>
#include <map>

namespace varlune {

namespace {

constexpr std::size_t leavesPerWord = 64;

// Rounds up to whole words: 64 leaves take one word, 65 take two.
LeafSet emptyLeafSet(std::size_t leaves) {
  return LeafSet((leaves + leavesPerWord - 1) / leavesPerWord, 0);
}

// Leaf 70 is bit 6 of word 1.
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
  // The flip also sets the unused high bits of the last word, which must be zero again for sets to
  // compare and count correctly. With 5 leaves, 59 bits are spare and the mask keeps bits 0 to 4,
  // so {0, 1} becomes {2, 3, 4}.
  if (!hasLeaf(set, 0)) return;
  for (std::uint64_t& word : set) word = ~word;
  const std::size_t spare = set.size() * leavesPerWord - leaves;
  if (spare > 0) set.back() &= ~std::uint64_t{0} >> spare;
}

// Nodes with every child before its parent.
std::vector<std::uint32_t> childrenFirst(const LanguageTree& tree) {
  // A walk from the root meets each parent before its children, so its reverse is the order
  // needed.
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
    // The children's sets are already complete here, thanks to the order of the walk.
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
  // Sorted because std::set_intersection needs both its inputs in order.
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
    // Pushed last to first, so that the first child is popped next and its whole subtree comes
    // before its sibling.
    for (auto child = children.rbegin(); child != children.rend(); ++child) stack.push_back(*child);
  }
  return order;
}

namespace {

// The tree as branches without a direction: per node its neighbours, each
// with the branch's length and support.
struct Neighbour {
  std::uint32_t node = 0;
  double length = 0;
  std::optional<double> support;
};

std::vector<std::vector<Neighbour>> neighboursOf(const LanguageTree& tree) {
  std::vector<std::vector<Neighbour>> neighbours(tree.nodes.size());
  for (std::uint32_t node : nodesFromRoot(tree)) {
    const TreeNode& at = tree.nodes[node];
    if (at.parent == noNode) continue;
    const auto parent = static_cast<std::uint32_t>(at.parent);
    // Each branch is entered at both its ends, so that a walk can cross it either way.
    neighbours[parent].push_back({node, at.length, at.support});
    neighbours[node].push_back({parent, at.length, at.support});
  }
  return neighbours;
}

// From `start`, each node's distance and the node it was reached from.
void walkFrom(const std::vector<std::vector<Neighbour>>& neighbours, std::uint32_t start,
              std::vector<double>& distance, std::vector<std::int32_t>& cameFrom) {
  // -1 marks a node not reached yet, which works as long as the distances from the start are not
  // negative.
  distance.assign(neighbours.size(), -1);
  cameFrom.assign(neighbours.size(), noNode);
  std::vector<std::uint32_t> stack{start};
  distance[start] = 0;
  while (!stack.empty()) {
    const std::uint32_t node = stack.back();
    stack.pop_back();
    for (const Neighbour& next : neighbours[node]) {
      if (distance[next.node] >= 0) continue;
      distance[next.node] = distance[node] + next.length;
      cameFrom[next.node] = static_cast<std::int32_t>(node);
      stack.push_back(next.node);
    }
  }
}

// The leaf farthest from `start`, the first of equals.
std::uint32_t farthestLeaf(const LanguageTree& tree, const std::vector<double>& distance) {
  std::uint32_t farthest = 0;
  double most = -1;
  for (std::uint32_t node = 0; node < tree.nodes.size(); ++node) {
    if (tree.nodes[node].leaf != noNode && distance[node] > most) {
      farthest = node;
      most = distance[node];
    }
  }
  return farthest;
}

// Hangs the undirected tree from `root`, children in the order of the
// neighbours.
void hangFrom(const std::vector<std::vector<Neighbour>>& neighbours, std::uint32_t root,
              LanguageTree& tree) {
  // Only the links, lengths and supports are rebuilt; node indexes, leaves and labels stay as they
  // were.
  for (TreeNode& node : tree.nodes) {
    node.parent = noNode;
    node.children.clear();
  }
  tree.root = root;
  tree.nodes[root].length = 0;
  tree.nodes[root].support.reset();
  std::vector<std::uint32_t> stack{root};
  std::vector<bool> placed(tree.nodes.size(), false);
  placed[root] = true;
  while (!stack.empty()) {
    const std::uint32_t node = stack.back();
    stack.pop_back();
    for (const Neighbour& next : neighbours[node]) {
      // The neighbour a node was reached from is already placed, so the walk never turns back
      // towards the root.
      if (placed[next.node]) continue;
      placed[next.node] = true;
      TreeNode& child = tree.nodes[next.node];
      child.parent = static_cast<std::int32_t>(node);
      child.length = next.length;
      child.support = next.support;
      tree.nodes[node].children.push_back(next.node);
      stack.push_back(next.node);
    }
  }
}

}  // namespace

LanguageTree midpointRooted(const LanguageTree& tree) {
  if (tree.rooted || tree.nodes.size() < 3) return tree;
  std::vector<std::vector<Neighbour>> neighbours = neighboursOf(tree);
  std::vector<double> distance;
  std::vector<std::int32_t> cameFrom;
  // Two walks find the longest way: the leaf farthest from any node is one end of it, and the leaf
  // farthest from that end is the other. This holds for branch lengths of zero or more.
  walkFrom(neighbours, tree.root, distance, cameFrom);
  const std::uint32_t first = farthestLeaf(tree, distance);
  walkFrom(neighbours, first, distance, cameFrom);
  const std::uint32_t second = farthestLeaf(tree, distance);
  const double half = distance[second] / 2;
  if (half <= 0) return tree;
  // Back from the second leaf to the branch that holds the middle.
  std::uint32_t below = second;
  auto above = static_cast<std::uint32_t>(cameFrom[below]);
  // Ends at the first leaf at the latest, whose distance is 0. With distances 0, 3, 8 and 10 along
  // the way, half is 5, and the loop stops with 3 above and 8 below; the branch of 5 is cut into 2
  // and 3.
  while (distance[above] > half) {
    below = above;
    above = static_cast<std::uint32_t>(cameFrom[below]);
  }
  LanguageTree rooted = tree;
  // The new root goes after the existing nodes so that their indexes stay valid, and the neighbour
  // table has to grow with it.
  const auto root = static_cast<std::uint32_t>(rooted.nodes.size());
  rooted.nodes.emplace_back();
  neighbours.emplace_back();
  // The branch above-below becomes above-root-below.
  auto cut = [&](std::uint32_t from, std::uint32_t to, double length) {
    for (Neighbour& next : neighbours[from]) {
      if (next.node != to) continue;
      // Copied out first, because the next line overwrites the entry it comes from.
      const std::optional<double> support = next.support;
      next = {root, length, support};
      neighbours[root].push_back({from, length, support});
    }
  };
  // The root's children follow the order of these two calls: first the side of the leaf that the
  // distances are measured from.
  cut(above, below, half - distance[above]);
  cut(below, above, distance[below] - half);
  hangFrom(neighbours, root, rooted);
  rooted.rooted = true;
  return rooted;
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
    // Written as a sum because leaves - 2 would wrap around for fewer than two leaves. Of 5
    // leaves, a branch above 4 parts off a single leaf and is passed over.
    if (count < 2 || count + 2 > leaves) continue;
    spellWithoutFirstLeaf(side, leaves);
    // In a rooted tree that parts {0, 1} from {2, 3}, both branches below the root are spelled {2,
    // 3}, and the second is dropped here.
    if (std::find(seen.begin(), seen.end(), side) != seen.end()) continue;
    seen.push_back(side);
    splits.push_back({node, std::move(side)});
  }
  return splits;
}

std::optional<double> normalizedRobinsonFoulds(const LanguageTree& first,
                                               const LanguageTree& second) {
  // Bit positions are label indexes, so the same languages in another order cannot be compared
  // either.
  if (first.labels != second.labels) return std::nullopt;
  const std::vector<LeafSet> a = partitionsOf(first);
  const std::vector<LeafSet> b = partitionsOf(second);
  if (a.empty() && b.empty()) return std::nullopt;
  std::vector<LeafSet> shared;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(shared));
  // With 2 partitions in each tree and 1 shared, 2 of 4 differ and the distance is 0.5.
  const double differing = static_cast<double>(a.size() + b.size() - 2 * shared.size());
  return differing / static_cast<double>(a.size() + b.size());
}

void setSupport(LanguageTree& tree, const std::vector<LanguageTree>& replicates) {
  std::map<LeafSet, std::size_t> found;
  for (const LanguageTree& replicate : replicates) {
    // A replicate adds at most 1 to a partition, since its list holds each one once.
    for (LeafSet& partition : partitionsOf(replicate)) ++found[std::move(partition)];
  }
  const std::size_t leaves = tree.labels.size();
  // At least 1, so that an empty list of replicates gives support 0 and not a division by zero.
  const double total = static_cast<double>(std::max<std::size_t>(replicates.size(), 1));
  std::vector<LeafSet> below = leavesBelow(tree);
  for (std::uint32_t node = 0; node < tree.nodes.size(); ++node) {
    TreeNode& at = tree.nodes[node];
    // Old support goes first, so branches to single leaves and others without a real partition end
    // up with none.
    at.support.reset();
    if (node == tree.root || at.leaf != noNode) continue;
    const std::size_t count = leafCount(below[node]);
    if (count < 2 || count + 2 > leaves) continue;
    spellWithoutFirstLeaf(below[node], leaves);
    const auto entry = found.find(below[node]);
    // A partition found in 87 of 100 replicates gets 0.87.
    at.support = static_cast<double>(entry == found.end() ? 0 : entry->second) / total;
  }
}

}  // namespace varlune
