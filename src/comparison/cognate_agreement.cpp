/*
 * Scores the cognate sets found against the experts' by turning each judged word into an item of
 * concept, found set and expert set. expertSetsOf numbers the expert sets of one concept, and
 * agreementWithExperts gathers the items of all concepts and scores them together and per concept.
 */
#include "comparison/cognate_agreement.h"

#include <map>
#include <string>

namespace varlune {

std::vector<std::int32_t> expertSetsOf(const Dataset& dataset, const DatasetJudgements& judgements,
                                       const ConceptCognates& found) {
  std::vector<std::int32_t> sets;
  std::map<std::string, std::int32_t> numberOf;
  for (std::uint32_t member : found.members) {
    const std::int32_t form = judgements.words[member].chosenForm[found.conceptIndex];
    const std::vector<std::string>& expert = dataset.forms[static_cast<std::size_t>(form)].cognateSets;
    if (expert.empty()) {
      sets.push_back(noExpertSet);
      continue;
    }
    const auto next = static_cast<std::int32_t>(numberOf.size());
    // An expert set seen before keeps its number and a new one takes the next: b, a, b give 0, 1,
    // 0.
    sets.push_back(numberOf.try_emplace(expert.front(), next).first->second);
  }
  return sets;
}

CognateAgreement agreementWithExperts(const Dataset& dataset, const DatasetJudgements& judgements,
                                      const std::vector<ConceptCognates>& cognates) {
  std::vector<BcubedItem> items;
  for (std::size_t k = 0; k < cognates.size(); ++k) {
    const std::vector<std::int32_t> expert = expertSetsOf(dataset, judgements, cognates[k]);
    for (std::size_t m = 0; m < expert.size(); ++m) {
      if (expert[m] == noExpertSet) continue;
      // Set numbers start again at 0 in each concept, so k goes along to tell them apart.
      items.push_back({static_cast<std::uint32_t>(k), cognates[k].sets[m],
                       static_cast<std::uint32_t>(expert[m])});
    }
  }
  CognateAgreement agreement;
  agreement.overall = bcubedScores(items);
  agreement.perConcept = bcubedScoresPerGroup(items, cognates.size());
  return agreement;
}

}  // namespace varlune
