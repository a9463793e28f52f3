// A tree in Newick: "((a:0.1,b:0.2)87:0.05,c:0.3,d:0.1);", branch lengths
// after a colon and an inner branch's bootstrap support, in whole percent,
// as the label of the node below it.
#pragma once
#include <string>
#include <vector>

#include "comparison/language_tree.h"

namespace varlune {

// The labels as Newick may hold them unquoted: every character other than a
// letter, a mark or a digit (of any script), "-", "." and "_" becomes "_"
// (an empty label "_"), as does a byte that is no UTF-8, and a label that
// would then repeat an earlier one gets "_2", "_3", ...
std::vector<std::string> newickLabels(const std::vector<std::string>& labels);

// The tree on one line, ended by ";" and a line end, its leaves named by
// newickLabels of the tree's labels; lengths to six decimals, trailing
// zeros dropped.
std::string newickText(const LanguageTree& tree);

}  // namespace varlune
