// Distances between languages from what was found for each concept they
// share: 1 - (concepts whose words are related) / (concepts compared), with
// each concept counted as often as a resample of the concepts draws it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "comparison/item_distances.h"

namespace varlune {

enum class ConceptOutcome : std::uint8_t { none, unrelated, related };

// Per language pair (itemPairIndex over the languages), per concept, what
// the comparison of their words gave: none when either has no word (or, for
// the experts, no judgement).
struct ConceptOutcomes {
  std::size_t languages = 0;
  std::size_t concepts = 0;
  std::vector<ConceptOutcome> outcomes;  // [pair * concepts + conceptIndex]
};

ConceptOutcomes noConceptOutcomes(std::size_t languages, std::size_t concepts);
ConceptOutcome& outcomeAt(ConceptOutcomes& outcomes, std::size_t pair, std::size_t conceptIndex);

// The distances with every concept once (`weights` empty) or as often as
// its weight says; unknown for a pair without a compared concept.
// REQUIRES: weights empty or of outcomes.concepts entries.
ItemDistances languageDistances(const ConceptOutcomes& outcomes,
                                const std::vector<std::uint32_t>& weights);

// The outcomes of the chosen languages only, in the order given.
ConceptOutcomes outcomesAmong(const ConceptOutcomes& outcomes,
                              const std::vector<std::size_t>& languages);

// The languages a tree can hold: those whose distance to every other kept
// language is known. Languages are left out, most unknown distances first
// (of equals the last), until every distance among the rest is known; the
// left-out ones go to `leftOut` in dataset order.
std::vector<std::size_t> languagesWithDistances(const ItemDistances& distances,
                                                std::vector<std::size_t>& leftOut);

}  // namespace varlune
