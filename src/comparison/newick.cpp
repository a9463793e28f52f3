/*
 * Writes a tree as one line of Newick text by walking down from the root. A node's children come
 * out first, in brackets, and its own label, support and branch length follow them.
 */
#include "comparison/newick.h"

#include <cmath>
#include <cstdio>

namespace varlune {

namespace {

std::string lengthText(double length) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", length);
  std::string written = text;
  while (!written.empty() && written.back() == '0') written.pop_back();
  if (!written.empty() && written.back() == '.') written.pop_back();
  return written == "-0" ? "0" : written;
}

void appendNode(const LanguageTree& tree, std::uint32_t node, std::string& out) {
  const TreeNode& at = tree.nodes[node];
  if (!at.children.empty()) {
    out += '(';
    for (std::size_t k = 0; k < at.children.size(); ++k) {
      if (k > 0) out += ',';
      appendNode(tree, at.children[k], out);
    }
    out += ')';
  }
  if (at.leaf != noNode) out += tree.labels[static_cast<std::size_t>(at.leaf)];
  if (at.support) out += std::to_string(static_cast<long>(std::lround(*at.support * 100)));
  if (node != tree.root) out += ':' + lengthText(at.length);
}

}  // namespace

std::string newickText(const LanguageTree& tree) {
  std::string out;
  if (!tree.nodes.empty()) appendNode(tree, tree.root, out);
  out += ";\n";
  return out;
}

}  // namespace varlune
