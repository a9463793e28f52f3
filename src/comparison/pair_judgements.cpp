/*
 * Looks up what was judged about two languages. A concept is first turned into its place among the
 * pair's shared concepts, and that place then selects the run of matched letters.
 */
#include "comparison/pair_judgements.h"

#include <algorithm>

#include "comparison/item_distances.h"

namespace varlune {

std::optional<std::size_t> sharedConceptPlace(const LanguagePairJudgements& pair,
                                              std::uint32_t conceptIndex) {
  // The binary search needs pair.concepts in ascending order.
  const auto found = std::lower_bound(pair.concepts.begin(), pair.concepts.end(), conceptIndex);
  if (found == pair.concepts.end() || *found != conceptIndex) return std::nullopt;
  return static_cast<std::size_t>(found - pair.concepts.begin());
}

const LanguagePairJudgements& pairJudgements(const DatasetJudgements& judgements,
                                             std::size_t first, std::size_t second) {
  return judgements.pairs[itemPairIndex(judgements.languages.size(), first, second)];
}

std::vector<MatchedLetters> matchesBetween(const DatasetJudgements& judgements, std::size_t first,
                                           std::size_t second, std::size_t place) {
  const LanguagePairJudgements& pair = pairJudgements(judgements, first, second);
  // matchStarts holds one entry more than there are concepts, so place + 1 exists for the last
  // concept too.
  std::vector<MatchedLetters> matches(pair.matches.begin() + pair.matchStarts[place],
                                      pair.matches.begin() + pair.matchStarts[place + 1]);
  // The record keeps the earlier language's letter first, so the copy is turned round.
  if (first > second) {
    for (MatchedLetters& match : matches) std::swap(match.first, match.second);
  }
  return matches;
}

}  // namespace varlune
