#include "comparison/newick.h"

#include <cmath>
#include <cstdio>
#include <set>

#include <utf8proc.h>

namespace varlune {

namespace {

bool keptInLabel(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_';
}

// A letter, mark or digit beyond ASCII, which Newick readers take as part of
// a label.
bool keptBeyondAscii(utf8proc_int32_t character) {
  switch (utf8proc_category(character)) {
    case UTF8PROC_CATEGORY_LU: case UTF8PROC_CATEGORY_LL: case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM: case UTF8PROC_CATEGORY_LO: case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC: case UTF8PROC_CATEGORY_ME: case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL: case UTF8PROC_CATEGORY_NO:
      return true;
    default:
      return false;
  }
}

std::string safeLabel(const std::string& label) {
  std::string safe;
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(label.data());
  for (std::size_t i = 0; i < label.size();) {
    if (static_cast<unsigned char>(label[i]) < 0x80) {
      safe += keptInLabel(label[i]) ? label[i] : '_';
      ++i;
      continue;
    }
    utf8proc_int32_t character = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(label.size() - i), &character);
    if (length <= 0) {
      safe += '_';
      ++i;
      continue;
    }
    if (keptBeyondAscii(character))
      safe.append(label, i, static_cast<std::size_t>(length));
    else
      safe += '_';
    i += static_cast<std::size_t>(length);
  }
  return safe.empty() ? "_" : safe;
}

std::string lengthText(double length) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", length);
  std::string written = text;
  while (!written.empty() && written.back() == '0') written.pop_back();
  if (!written.empty() && written.back() == '.') written.pop_back();
  return written == "-0" ? "0" : written;
}

void appendNode(const LanguageTree& tree, const std::vector<std::string>& labels,
                std::uint32_t node, std::string& out) {
  const TreeNode& at = tree.nodes[node];
  if (!at.children.empty()) {
    out += '(';
    for (std::size_t k = 0; k < at.children.size(); ++k) {
      if (k > 0) out += ',';
      appendNode(tree, labels, at.children[k], out);
    }
    out += ')';
  }
  if (at.leaf != noNode) out += labels[static_cast<std::size_t>(at.leaf)];
  if (at.support) out += std::to_string(static_cast<long>(std::lround(*at.support * 100)));
  if (node != tree.root) out += ':' + lengthText(at.length);
}

}  // namespace

std::vector<std::string> newickLabels(const std::vector<std::string>& labels) {
  std::vector<std::string> safe;
  std::set<std::string> taken;
  for (const std::string& label : labels) {
    const std::string base = safeLabel(label);
    std::string chosen = base;
    for (int suffix = 2; taken.count(chosen) > 0; ++suffix)
      chosen = base + "_" + std::to_string(suffix);
    taken.insert(chosen);
    safe.push_back(chosen);
  }
  return safe;
}

std::string newickText(const LanguageTree& tree) {
  std::string out;
  if (!tree.nodes.empty()) appendNode(tree, newickLabels(tree.labels), tree.root, out);
  out += ";\n";
  return out;
}

}  // namespace varlune
