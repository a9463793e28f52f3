/*
 * Computes language distances from a table of outcomes by pair and concept, and picks the
 * languages among which no distance is missing. Weights let the same table serve for a resample
 * without being copied. Rows follow the pair order of the item distances, so a row number is also
 * the place of its distance.
 */
#include "comparison/language_distances.h"

#include <algorithm>

namespace varlune {

ConceptOutcomes noConceptOutcomes(std::size_t languages, std::size_t concepts) {
  ConceptOutcomes outcomes;
  outcomes.languages = languages;
  outcomes.concepts = concepts;
  // Fewer than two languages make no pair, so the table is empty.
  const std::size_t pairs = languages < 2 ? 0 : languages * (languages - 1) / 2;
  outcomes.outcomes.assign(pairs * concepts, ConceptOutcome::none);
  return outcomes;
}

ConceptOutcome& outcomeAt(ConceptOutcomes& outcomes, std::size_t pair, std::size_t conceptIndex) {
  return outcomes.outcomes[pair * outcomes.concepts + conceptIndex];
}

ItemDistances languageDistances(const ConceptOutcomes& outcomes,
                                const std::vector<std::uint32_t>& weights) {
  ItemDistances distances = unknownItemDistances(outcomes.languages);
  for (std::size_t pair = 0; pair < distances.values.size(); ++pair) {
    const ConceptOutcome* row = outcomes.outcomes.data() + pair * outcomes.concepts;
    std::uint64_t related = 0;
    std::uint64_t compared = 0;
    for (std::size_t conceptIndex = 0; conceptIndex < outcomes.concepts; ++conceptIndex) {
      // A concept not compared counts neither for nor against the pair, so languages with gaps are
      // measured on what they share.
      if (row[conceptIndex] == ConceptOutcome::none) continue;
      // Outcomes related, unrelated, unrelated with weights 2, 0, 1 give compared 3 and related 2,
      // a distance of 1 - 2/3, about 0.33.
      const std::uint64_t weight = weights.empty() ? 1 : weights[conceptIndex];
      compared += weight;
      if (row[conceptIndex] == ConceptOutcome::related) related += weight;
    }
    // Zero also when a resample drew none of the concepts this pair compared; the distance then
    // stays unknown instead of dividing by zero.
    if (compared > 0)
      distances.values[pair] = 1 - static_cast<double>(related) / static_cast<double>(compared);
  }
  return distances;
}

ConceptOutcomes outcomesAmong(const ConceptOutcomes& outcomes,
                              const std::vector<std::size_t>& languages) {
  ConceptOutcomes among = noConceptOutcomes(languages.size(), outcomes.concepts);
  for (std::size_t i = 0; i < languages.size(); ++i) {
    for (std::size_t j = i + 1; j < languages.size(); ++j) {
      // The chosen languages may come in any order, as the index function sorts the two; the
      // target row follows their new positions.
      const std::size_t from = itemPairIndex(outcomes.languages, languages[i], languages[j]);
      const std::size_t to = itemPairIndex(languages.size(), i, j);
      std::copy_n(outcomes.outcomes.begin() + static_cast<std::ptrdiff_t>(from * outcomes.concepts),
                  outcomes.concepts,
                  among.outcomes.begin() + static_cast<std::ptrdiff_t>(to * outcomes.concepts));
    }
  }
  return among;
}

std::vector<std::size_t> languagesWithDistances(const ItemDistances& distances,
                                                std::vector<std::size_t>& leftOut) {
  const std::size_t n = distances.count;
  std::vector<bool> kept(n, true);
  // Each round drops one language and counts afresh among those still kept, since dropping one may
  // settle the gaps of others. It ends after at most n removals.
  for (;;) {
    std::size_t worst = n;
    std::size_t worstUnknown = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (!kept[i]) continue;
      std::size_t unknown = 0;
      for (std::size_t j = 0; j < n; ++j) {
        if (j != i && kept[j] && !isKnownDistance(distanceBetween(distances, i, j))) ++unknown;
      }
      // The test for more than zero keeps complete languages from being picked, as worstUnknown
      // starts at 0. Equality lets the later language win: if only the distance between 0 and 1 of
      // three is unknown, both have one gap, 1 is dropped, and 0 and 2 stay.
      if (unknown > 0 && unknown >= worstUnknown) {
        worst = i;
        worstUnknown = unknown;
      }
    }
    if (worst == n) break;
    kept[worst] = false;
  }
  std::vector<std::size_t> chosen;
  leftOut.clear();
  // One pass in index order splits the languages, so both lists come out ascending whatever the
  // order of removal.
  for (std::size_t i = 0; i < n; ++i) (kept[i] ? chosen : leftOut).push_back(i);
  return chosen;
}

}  // namespace varlune
