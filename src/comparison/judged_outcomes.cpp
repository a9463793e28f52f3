/*
 * Lays out judgements as a full table of language pairs by concepts, from the model's verdicts or
 * from the experts. Tables start out with no outcome anywhere and just the known cells are
 * written, so an untouched cell means not compared. Both tables use the same order of pairs and
 * the same concept count, and one can be compacted by dropping concepts that no pair compared.
 */
#include "comparison/judged_outcomes.h"

namespace varlune {

namespace {

// Read from the first language alone, so each language must hold one entry per concept, whether or
// not it has a word for it.
std::size_t conceptCount(const DatasetJudgements& judgements) {
  return judgements.words.empty() ? 0 : judgements.words[0].chosenForm.size();
}

}  // namespace

ConceptOutcomes verdictOutcomes(const DatasetJudgements& judgements) {
  ConceptOutcomes outcomes = noConceptOutcomes(judgements.languages.size(), conceptCount(judgements));
  // The position in judgements.pairs serves directly as the row, so the pairs must stand in the
  // order itemPairIndex gives.
  for (std::size_t pair = 0; pair < judgements.pairs.size(); ++pair) {
    const LanguagePairJudgements& judged = judgements.pairs[pair];
    // Each pair lists just the concepts it compared: place runs along that list, and
    // concepts[place] is the column in the table.
    for (std::size_t place = 0; place < judged.concepts.size(); ++place)
      outcomeAt(outcomes, pair, judged.concepts[place]) =
          judged.related[place] != 0 ? ConceptOutcome::related : ConceptOutcome::unrelated;
  }
  return outcomes;
}

ConceptOutcomes expertOutcomes(const Dataset& dataset, const DatasetJudgements& judgements) {
  const std::size_t languages = judgements.languages.size();
  ConceptOutcomes outcomes = noConceptOutcomes(languages, conceptCount(judgements));
  for (std::size_t i = 0; i < languages; ++i) {
    for (std::size_t j = i + 1; j < languages; ++j) {
      const std::size_t pair = itemPairIndex(languages, i, j);
      for (std::uint32_t c = 0; c < outcomes.concepts; ++c) {
        const CognateVerdict verdict = cognateVerdict(dataset, judgements.words[i], judgements.words[j], c);
        // An unknown verdict must not become unrelated, which would push the languages apart; the
        // cell stays none.
        if (verdict != CognateVerdict::unknown)
          outcomeAt(outcomes, pair, c) =
              verdict == CognateVerdict::yes ? ConceptOutcome::related : ConceptOutcome::unrelated;
      }
    }
  }
  return outcomes;
}

ConceptOutcomes withoutUncomparedConcepts(const ConceptOutcomes& outcomes) {
  std::vector<std::size_t> kept;
  // The number of pairs is recovered from the table's size; with no concepts the division would be
  // by zero.
  const std::size_t pairs = outcomes.concepts == 0 ? 0 : outcomes.outcomes.size() / outcomes.concepts;
  for (std::size_t c = 0; c < outcomes.concepts; ++c) {
    for (std::size_t pair = 0; pair < pairs; ++pair) {
      if (outcomes.outcomes[pair * outcomes.concepts + c] != ConceptOutcome::none) {
        kept.push_back(c);
        // One compared pair is enough, and going on would add the concept again.
        break;
      }
    }
  }
  ConceptOutcomes compact = noConceptOutcomes(outcomes.languages, kept.size());
  // Columns move together for all pairs: if concepts 0 and 2 of three are kept, old column 2
  // becomes column 1 in each row. Concept numbers in the result are thus no longer those of the
  // dataset.
  for (std::size_t pair = 0; pair < pairs; ++pair)
    for (std::size_t k = 0; k < kept.size(); ++k)
      outcomeAt(compact, pair, k) = outcomes.outcomes[pair * outcomes.concepts + kept[k]];
  return compact;
}

}  // namespace varlune
