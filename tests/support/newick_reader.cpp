/*
 * Reads a Newick text by recursive descent: one shared cursor moves forward through the text while
 * each call of readNode adds one node to the tree and calls itself for the children. A parent is
 * therefore stored before its children, and the root is node 0. Broken brackets set a flag on the
 * cursor, which stops the reading and becomes a test failure at the top.
 */
#include "support/newick_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace varlune::testing {

namespace {

struct NewickCursor {
  const std::string& text;
  std::size_t at = 0;
  bool failed = false;
};

// Stops in front of the delimiter without consuming it, and gives an empty label when a delimiter
// comes at once.
std::string readLabel(NewickCursor& cursor) {
  std::string label;
  while (cursor.at < cursor.text.size() &&
         std::string("(),:;").find(cursor.text[cursor.at]) == std::string::npos)
    label += cursor.text[cursor.at++];
  return label;
}

std::uint32_t readNode(NewickCursor& cursor, std::int32_t parent, LanguageTree& tree) {
  const auto index = static_cast<std::uint32_t>(tree.nodes.size());
  tree.nodes.emplace_back();
  // The node is reached by index each time, since adding children can move the vector's storage
  // and would leave a reference dangling.
  tree.nodes[index].parent = parent;
  if (cursor.at < cursor.text.size() && cursor.text[cursor.at] == '(') {
    do {
      // Steps over the opening bracket the first time and over a comma on each later round.
      ++cursor.at;
      const std::uint32_t child = readNode(cursor, static_cast<std::int32_t>(index), tree);
      tree.nodes[index].children.push_back(child);
    } while (!cursor.failed && cursor.at < cursor.text.size() && cursor.text[cursor.at] == ',');
    if (cursor.at >= cursor.text.size() || cursor.text[cursor.at] != ')') {
      cursor.failed = true;
      return index;
    }
    ++cursor.at;
    const std::string support = readLabel(cursor);
    // Percent becomes a fraction: "95" is stored as 0.95. A label that does not start with a
    // number makes std::stod throw.
    if (!support.empty()) tree.nodes[index].support = std::stod(support) / 100;
  } else {
    tree.nodes[index].leaf = static_cast<std::int32_t>(tree.labels.size());
    tree.labels.push_back(readLabel(cursor));
  }
  if (cursor.at < cursor.text.size() && cursor.text[cursor.at] == ':') {
    ++cursor.at;
    tree.nodes[index].length = std::stod(readLabel(cursor));
  }
  return index;
}

}  // namespace

LanguageTree readNewick(const std::string& text) {
  LanguageTree tree;
  NewickCursor cursor{text};
  tree.root = readNode(cursor, noNode, tree);
  if (cursor.failed || cursor.at >= text.size() || text[cursor.at] != ';')
    ADD_FAILURE() << "not a Newick tree: " << text;
  // Two children at the top mean a rooted tree, so (a,b,c); with its three counts as unrooted.
  tree.rooted = tree.nodes[tree.root].children.size() == 2;
  return tree;
}

LanguageTree readNewickWithLabels(const std::string& text, const std::vector<std::string>& labels) {
  LanguageTree tree = readNewick(text);
  for (TreeNode& node : tree.nodes) {
    if (node.leaf == noNode) continue;
    const std::string& label = tree.labels[static_cast<std::size_t>(node.leaf)];
    const auto found = std::find(labels.begin(), labels.end(), label);
    EXPECT_NE(found, labels.end()) << label;
    node.leaf = static_cast<std::int32_t>(found - labels.begin());
  }
  // Replaced after the loop, because the loop still looks up names by the old leaf numbers.
  tree.labels = labels;
  return tree;
}

}  // namespace varlune::testing
