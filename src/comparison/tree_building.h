// Trees of languages from their distances: neighbour joining (Saitou and Nei,
// by Bio++) or UPGMA (average linkage, comparison/average_linkage.h).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "comparison/item_distances.h"
#include "comparison/language_tree.h"

namespace varlune {

enum class TreeMethod { neighbourJoining, upgma };

std::string_view treeMethodName(TreeMethod method);  // "nj", "upgma"
bool parseTreeMethod(std::string_view name, TreeMethod& method);

// The tree of the labelled items. Neighbour joining gives an unrooted tree
// whose negative branch lengths are set to 0; UPGMA a rooted one whose
// leaves all lie at half the distance of each join below it. False, with the
// reason, when the tree cannot be made (fewer than three items, an unknown
// distance, or the library fails).
// REQUIRES: labels.size() == distances.count.
bool buildLanguageTree(const ItemDistances& distances, const std::vector<std::string>& labels,
                       TreeMethod method, LanguageTree& tree, std::string* err);

}  // namespace varlune
