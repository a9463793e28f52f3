/*
 * Checks how outcomes per concept become distances between languages, and which languages are
 * dropped for want of distances. A distance is one less the weighted share of related concepts
 * among those compared; a concept with outcome none counts on neither side, and empty weights
 * count each concept once.
 */
#include "comparison/language_distances.h"

#include <gtest/gtest.h>

namespace varlune {
namespace {

constexpr auto none = ConceptOutcome::none;
constexpr auto no = ConceptOutcome::unrelated;
constexpr auto yes = ConceptOutcome::related;

// Three languages, four concepts: per pair (0-1, 0-2, 1-2) the outcomes.
ConceptOutcomes threeLanguages() {
  ConceptOutcomes outcomes = noConceptOutcomes(3, 4);
  const ConceptOutcome rows[3][4] = {{yes, yes, no, none}, {yes, no, no, no}, {none, none, none, none}};
  for (std::size_t pair = 0; pair < 3; ++pair)
    for (std::size_t conceptIndex = 0; conceptIndex < 4; ++conceptIndex) outcomeAt(outcomes, pair, conceptIndex) = rows[pair][conceptIndex];
  return outcomes;
}

TEST(LanguageDistances, RelatedOverComparedWithWeights) {
  const ItemDistances plain = languageDistances(threeLanguages(), {});
  // Two of three compared concepts are related; the fourth has no outcome and is not counted.
  EXPECT_DOUBLE_EQ(distanceBetween(plain, 0, 1), 1 - 2.0 / 3);
  EXPECT_DOUBLE_EQ(distanceBetween(plain, 0, 2), 0.75);
  EXPECT_FALSE(isKnownDistance(distanceBetween(plain, 1, 2)));
  // Concept 0 drawn three times, conceptIndex 2 once.
  const ItemDistances drawn = languageDistances(threeLanguages(), {3, 0, 1, 0});
  // The weights give 3 related of 3 + 1 compared, so 1 - 3/4.
  EXPECT_DOUBLE_EQ(distanceBetween(drawn, 0, 1), 0.25);
  EXPECT_DOUBLE_EQ(distanceBetween(drawn, 0, 2), 0.25);
  // The order given renumbers the languages: 2 becomes 0 and 0 becomes 1, so the pair has the
  // outcomes of 0-2.
  const ConceptOutcomes among = outcomesAmong(threeLanguages(), {2, 0});
  EXPECT_DOUBLE_EQ(distanceBetween(languageDistances(among, {}), 0, 1), 0.75);
}

TEST(LanguageDistances, LanguagesWithoutDistancesAreLeftOut) {
  // Language 3 shares nothing; 1 and 2 share nothing with each other, and
  // of the two the last goes.
  ItemDistances distances = unknownItemDistances(5);
  // Five of the ten pairs stay unknown: the four with language 3, and 1-2.
  for (std::size_t i = 0; i < 5; ++i)
    for (std::size_t j = i + 1; j < 5; ++j)
      if (i != 3 && j != 3 && !(i == 1 && j == 2)) setDistance(distances, i, j, 0.5);
  std::vector<std::size_t> leftOut;
  EXPECT_EQ(languagesWithDistances(distances, leftOut), (std::vector<std::size_t>{0, 1, 4}));
  EXPECT_EQ(leftOut, (std::vector<std::size_t>{2, 3}));
}

}  // namespace
}  // namespace varlune
