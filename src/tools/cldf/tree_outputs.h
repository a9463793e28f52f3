// What `tree` writes of a dataset's tree: the Newick of the tree, with the
// experts' beside it when asked, and the notes for standard error (the
// languages left out, the Robinson-Foulds distance).
#pragma once
#include <string>
#include <vector>

#include "comparison/dataset_tree.h"
#include "tools/common/labels.h"

namespace varlune {

struct TreeTexts {
  std::string newick;
  std::string expertNewick;  // empty without the experts' tree
  std::vector<std::string> notes;
};

// The leaves labelled by the languages' IDs, or their names (an ID where a
// language has none), made safe for Newick by tools/common/labels.h, with a
// note per label changed.
TreeTexts treeTextsOf(const Dataset& dataset, const DatasetJudgements& judgements,
                      const DatasetTree& tree, TreeMethod method, int bootstrapReplicates,
                      LabelKind labels);

// "neighbour joining, support from 100 bootstrap replicates of the concepts".
std::string treeMethodLabel(TreeMethod method, int bootstrapReplicates);

// One note per language left out: why, by the languages it has no distance to.
std::vector<std::string> leftOutNotes(const Dataset& dataset, const DatasetJudgements& judgements,
                                      const DatasetTree& tree);

}  // namespace varlune
