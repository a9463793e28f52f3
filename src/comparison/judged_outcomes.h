// What every two chosen languages share concept by concept, as the trees
// take it: from the verdicts (related or not), or from the experts (one
// cognate set or not, where both words are judged).
#pragma once
#include "cldf/dataset.h"
#include "comparison/language_distances.h"
#include "comparison/pair_judgements.h"

namespace varlune {

ConceptOutcomes verdictOutcomes(const DatasetJudgements& judgements);
ConceptOutcomes expertOutcomes(const Dataset& dataset, const DatasetJudgements& judgements);

// The concepts at least one pair compared, the others left out (a resample
// draws only among these).
ConceptOutcomes withoutUncomparedConcepts(const ConceptOutcomes& outcomes);

}  // namespace varlune
