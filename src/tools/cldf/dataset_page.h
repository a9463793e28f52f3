// One self-contained page for a whole dataset: its languages and their tree
// (SVG, with the branches' support), the distances as a heatmap in the
// tree's order, every language pair with its language-level p, each
// concept's cognate sets aligned column by column with the experts' sets
// beside them (disagreements marked), and the agreement figures. The page
// needs nothing from elsewhere; its script only filters the concepts.
#pragma once
#include <string>
#include <vector>

#include "cldf/dataset.h"
#include "comparison/cognate_agreement.h"
#include "comparison/cognate_tables.h"
#include "comparison/dataset_tree.h"

namespace varlune {

struct DatasetPageInput {
  const Dataset* dataset = nullptr;
  const DatasetJudgements* judgements = nullptr;
  const std::vector<ConceptCognates>* cognates = nullptr;
  const std::vector<WordCognate>* words = nullptr;  // as wordCognatesOf gives them
  const DatasetTree* tree = nullptr;                // null: none could be made
  std::string treeNote;                             // why not, or what was left out
  const CognateAgreement* agreement = nullptr;      // null: the dataset has no expert sets
  std::string modelLabel;                           // how the word pairs were judged
  std::string clusterLabel;                         // how the sets were found
  std::string treeLabel;                            // how the tree was made
};

// The page, from "<!DOCTYPE html>" to "</html>".
std::string datasetPageHtml(const DatasetPageInput& input);

// Per member of the concept: whether its found set and its experts' set
// disagree, that is another judged member shares one of the two sets with it
// but not the other.
std::vector<bool> disagreeingMembers(const ConceptCognates& found,
                                     const std::vector<std::int32_t>& expertSets);

}  // namespace varlune
