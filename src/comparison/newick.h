// A tree in Newick: "((a:0.1,b:0.2)87:0.05,c:0.3,d:0.1);", branch lengths
// after a colon and an inner branch's bootstrap support, in whole percent,
// as the label of the node below it.
#pragma once
#include <string>

#include "comparison/language_tree.h"

namespace varlune {

// The tree on one line, ended by ";" and a line end, its leaves named by the
// tree's labels as they are; lengths to six decimals, trailing zeros dropped.
// REQUIRES: labels that Newick holds unquoted, each once (the tools make
// them so: tools/common/labels.h).
std::string newickText(const LanguageTree& tree);

}  // namespace varlune
