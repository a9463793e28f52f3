// The tree of a dataset's chosen languages from the distances of their
// verdicts, with bootstrap support; and beside it, when asked, the tree of
// the experts' distances over the same languages and how far the two differ.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cldf/dataset.h"
#include "comparison/bootstrap.h"
#include "comparison/pair_judgements.h"

namespace varlune {

struct DatasetTreeSettings {
  TreeMethod method = TreeMethod::neighbourJoining;
  BootstrapRequest bootstrap;  // replicates 0: no support; its method is the one above
  bool expert = false;
};

struct DatasetTree {
  // Positions among the chosen languages: those in the tree (its leaves, in
  // this order) and those left out for want of distances.
  std::vector<std::size_t> languages;
  std::vector<std::size_t> leftOut;
  ItemDistances distances;  // among the tree's languages
  LanguageTree tree;
  ItemDistances expertDistances;  // with settings.expert
  std::optional<LanguageTree> expertTree;
  std::optional<double> robinsonFoulds;  // normalized, between the two trees
};

// False, with the reason, when fewer than three languages have distances
// (with the experts' too, when asked) or a tree cannot be made.
bool treeOfDataset(const Dataset& dataset, const DatasetJudgements& judgements,
                   const DatasetTreeSettings& settings, DatasetTree& result, std::string* err);

}  // namespace varlune
