/*
 * Turns a complete table of distances into a tree, by neighbour joining or by average linkage.
 * buildLanguageTree checks the input, resets the tree and hands it to one of the two builders,
 * which fill in nodes that refer to each other by index. Neighbour joining goes through Bio++ and
 * copies its result, except for three items, which are solved directly.
 */
#include "comparison/tree_building.h"

#include <Bpp/Phyl/Distance/NeighborJoining.h>
#include <Bpp/Phyl/TreeTemplate.h>

#include <algorithm>
#include <exception>
#include <memory>

#include "comparison/average_linkage.h"

#if defined(__SANITIZE_ADDRESS__)
#define VARLUNE_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature. The test sits in an #if of its own because a
// preprocessor without that operator could not parse the call.
#define VARLUNE_LEAK_CHECKED 1
#endif
#endif

#if defined(VARLUNE_LEAK_CHECKED)
// Bio++'s sequence library builds its alphabets when it is loaded and never
// frees them; the leak checker of a sanitizer build is told so here, in the
// one file that uses Bio++ (the checker asks for this function by name).
extern "C" const char* __lsan_default_suppressions() { return "leak:libbpp-seq.so\nleak:libbpp-phyl.so\n"; }
// Without a word of it on standard error, which the tools' tests read.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace varlune {

namespace {

constexpr std::size_t fewestLeaves = 3;

// Gives false so that a caller can set the reason and return in one statement; a null err drops
// the reason.
bool refuseTree(std::string* err, const std::string& reason) {
  if (err != nullptr) *err = reason;
  return false;
}

// Copies Bio++'s tree below `from` into ours; the leaves carry their item's
// number as their name.
std::uint32_t copyBppNode(const bpp::Node& from, std::int32_t parent, LanguageTree& tree) {
  // The node is kept by index because the recursion below grows tree.nodes, which can move its
  // elements and would leave a reference dangling.
  const auto index = static_cast<std::uint32_t>(tree.nodes.size());
  tree.nodes.emplace_back();
  tree.nodes[index].parent = parent;
  if (parent != noNode && from.hasDistanceToFather())
    tree.nodes[index].length = std::max(0.0, from.getDistanceToFather());
  if (from.getNumberOfSons() == 0) {
    // The names are the numbers neighbourJoiningTree gave out. std::stoi throws on other text, and
    // the catch there turns that into a refusal.
    tree.nodes[index].leaf = std::stoi(from.getName());
    return index;
  }
  for (std::size_t son = 0; son < from.getNumberOfSons(); ++son) {
    // The child is copied before tree.nodes[index] is looked up again, since the call may have
    // moved the nodes.
    const std::uint32_t child = copyBppNode(*from.getSon(son), static_cast<std::int32_t>(index), tree);
    tree.nodes[index].children.push_back(child);
  }
  return index;
}

// Three leaves make one star whatever the method: each leaf's branch is
// half of its two distances less the third (Bio++ takes four leaves or more).
void threeLeafStar(const ItemDistances& distances, LanguageTree& tree) {
  const double d01 = distanceBetween(distances, 0, 1);
  const double d02 = distanceBetween(distances, 0, 2);
  const double d12 = distanceBetween(distances, 1, 2);
  // Distances 0.3, 0.5 and 0.6 give branches 0.1, 0.2 and 0.4, which add up to the three distances
  // again. When one distance exceeds the sum of the other two, a branch comes out negative and is
  // set to 0 below.
  const double lengths[3] = {(d01 + d02 - d12) / 2, (d01 + d12 - d02) / 2, (d02 + d12 - d01) / 2};
  tree.nodes.assign(4, TreeNode{});
  tree.root = 0;
  for (std::uint32_t leaf = 0; leaf < 3; ++leaf) {
    // Node 0 is the centre, so leaf k stands at node k + 1.
    TreeNode& node = tree.nodes[leaf + 1];
    node.parent = 0;
    node.leaf = static_cast<std::int32_t>(leaf);
    node.length = std::max(0.0, lengths[leaf]);
    tree.nodes[0].children.push_back(leaf + 1);
  }
  tree.rooted = false;
}

bool neighbourJoiningTree(const ItemDistances& distances, LanguageTree& tree, std::string* err) {
  const std::size_t n = distances.count;
  if (n == fewestLeaves) {
    threeLeafStar(distances, tree);
    return true;
  }
  std::vector<std::string> names;
  for (std::size_t item = 0; item < n; ++item) names.push_back(std::to_string(item));
  try {
    bpp::DistanceMatrix matrix(names);
    for (std::size_t i = 0; i < n; ++i) {
      matrix(i, i) = 0;
      // Both halves of the matrix are filled from the one stored distance, which keeps it
      // symmetric.
      for (std::size_t j = i + 1; j < n; ++j)
        matrix(i, j) = matrix(j, i) = distanceBetween(distances, i, j);
    }
    bpp::NeighborJoining joining(matrix, false, false, false);
    std::unique_ptr<bpp::TreeTemplate<bpp::Node>> made(
        dynamic_cast<bpp::TreeTemplate<bpp::Node>*>(joining.getTree()));
    if (!made) return refuseTree(err, "neighbour joining gave no tree");
    // Starting from no nodes puts the root at index 0, followed by its descendants; the labels set
    // by the caller stay.
    tree.nodes.clear();
    tree.root = copyBppNode(*made->getRootNode(), noNode, tree);
    tree.rooted = false;
    return true;
  } catch (const std::exception& failure) {
    // Exceptions of the library end here and reach the caller as false with a reason.
    return refuseTree(err, std::string("neighbour joining failed: ") + failure.what());
  }
}

void upgmaTree(const ItemDistances& distances, LanguageTree& tree) {
  const std::size_t n = distances.count;
  const std::vector<ClusterJoin> joins = averageLinkageTree(distances);
  tree.nodes.assign(n + joins.size(), TreeNode{});
  std::vector<double> height(tree.nodes.size(), 0);
  for (std::size_t item = 0; item < n; ++item) tree.nodes[item].leaf = static_cast<std::int32_t>(item);
  for (std::size_t k = 0; k < joins.size(); ++k) {
    const std::size_t made = n + k;
    const ClusterJoin& join = joins[k];
    const double below = std::max(height[join.first], height[join.second]);
    // A join is never placed lower than its parts, so no branch length is negative.
    height[made] = isKnownDistance(join.distance) ? std::max(join.distance / 2, below) : below;
    for (std::uint32_t child : {join.first, join.second}) {
      tree.nodes[made].children.push_back(child);
      tree.nodes[child].parent = static_cast<std::int32_t>(made);
      tree.nodes[child].length = height[made] - height[child];
    }
  }
  // The last join holds all the items, so the last node is the root.
  tree.root = static_cast<std::uint32_t>(tree.nodes.size() - 1);
  tree.rooted = true;
}

}  // namespace

std::string_view treeMethodName(TreeMethod method) {
  return method == TreeMethod::upgma ? "upgma" : "nj";
}

// Compares with the names treeMethodName gives, so reading and writing agree. An unknown name
// leaves `method` as it was.
bool parseTreeMethod(std::string_view name, TreeMethod& method) {
  for (TreeMethod candidate : {TreeMethod::neighbourJoining, TreeMethod::upgma}) {
    if (name == treeMethodName(candidate)) {
      method = candidate;
      return true;
    }
  }
  return false;
}

bool buildLanguageTree(const ItemDistances& distances, const std::vector<std::string>& labels,
                       TreeMethod method, LanguageTree& tree, std::string* err) {
  if (distances.count < fewestLeaves)
    return refuseTree(err, "a tree needs at least three languages with distances");
  // Checked before the reset below, so a refusal for too few items or an unknown distance leaves
  // the caller's tree untouched.
  if (std::any_of(distances.values.begin(), distances.values.end(),
                  [](double value) { return !isKnownDistance(value); }))
    return refuseTree(err, "a tree needs the distance of every two of its languages");
  tree = LanguageTree{};
  tree.labels = labels;
  if (method == TreeMethod::upgma) {
    upgmaTree(distances, tree);
    return true;
  }
  return neighbourJoiningTree(distances, tree, err);
}

}  // namespace varlune
