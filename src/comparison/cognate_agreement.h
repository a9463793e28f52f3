// How far the cognate sets found agree with the experts': B-cubed over the
// words that carry an expert judgement (a word in several expert sets counts
// in its first), overall and sets by sets.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "cldf/dataset.h"
#include "comparison/cognate_sets.h"
#include "models/bcubed.h"

namespace varlune {

constexpr std::int32_t noExpertSet = -1;

// Per member of the sets: the experts' set, numbered from 0 within the
// sets in the order of first members, or noExpertSet without a judgement.
std::vector<std::int32_t> expertSetsOf(const Dataset& dataset, const DatasetJudgements& judgements,
                                       const ConceptCognates& found);

struct CognateAgreement {
  std::optional<BcubedScores> overall;  // none when no word is judged
  std::vector<BcubedScores> perConcept;  // beside the concepts of the sets
};

CognateAgreement agreementWithExperts(const Dataset& dataset, const DatasetJudgements& judgements,
                                      const std::vector<ConceptCognates>& cognates);

}  // namespace varlune
