#include "comparison/cognate_sets.h"

#include <gtest/gtest.h>

#include "cldf/dataset.h"
#include "comparison/cognate_agreement.h"
#include "comparison/dataset_judgements.h"

namespace varlune {
namespace {

// Judgements made by hand: four languages with one concept each has a word
// for (language 3 has none for concept 1), words of the given letters, and
// per two languages a distance (all letters matched in order up to the
// shorter word).
DatasetJudgements handJudgements(const std::vector<std::vector<std::string>>& words,
                                 const std::vector<std::vector<double>>& distances) {
  DatasetJudgements judgements;
  const std::size_t languages = words.size();
  for (std::uint32_t language = 0; language < languages; ++language) {
    judgements.languages.push_back(language);
    LanguageWords chosen;
    chosen.language = language;
    chosen.chosenForm = {static_cast<std::int32_t>(language)};
    chosen.words = {""};
    for (const std::string& letter : words[language]) chosen.words[0] += letter;
    judgements.words.push_back(chosen);
    judgements.letters.push_back({words[language]});
  }
  for (std::size_t i = 0; i < languages; ++i) {
    for (std::size_t j = i + 1; j < languages; ++j) {
      LanguagePairJudgements pair;
      pair.concepts = {0};
      pair.distances = {static_cast<float>(distances[i][j])};
      pair.related = {distances[i][j] < 0.45};
      const std::size_t shorter = std::min(words[i].size(), words[j].size());
      for (std::uint16_t k = 0; k < shorter; ++k) pair.matches.emplace_back(k, k);
      pair.matchStarts.push_back(static_cast<std::uint32_t>(pair.matches.size()));
      judgements.pairs.push_back(pair);
    }
  }
  return judgements;
}

const std::vector<std::vector<double>> twoPairs{
    {0, 0.1, 0.8, 0.9}, {0.1, 0, 0.7, 0.8}, {0.8, 0.7, 0, 0.2}, {0.9, 0.8, 0.2, 0}};

TEST(CognateSets, BothMethodsFindTheTwoPairs) {
  const DatasetJudgements judgements =
      handJudgements({{"a", "b"}, {"a", "b", "c"}, {"x"}, {"y", "z"}}, twoPairs);
  for (ClusterMethod method : {ClusterMethod::upgma, ClusterMethod::infomap}) {
    ClusterSettings settings;
    settings.method = method;
    settings.threshold = 0.5;
    std::vector<ConceptCognates> cognates;
    ASSERT_TRUE(findCognateSets(judgements, settings, cognates));
    ASSERT_EQ(cognates.size(), 1u);
    EXPECT_EQ(cognates[0].sets, (std::vector<std::uint32_t>{0, 0, 1, 1})) << clusterMethodName(method);
    // Each set aligned as a whole: a b - / a b c, and x - / y z.
    EXPECT_EQ(cognates[0].alignments,
              (std::vector<std::vector<std::int32_t>>{{0, 1, alignmentGap}, {0, 1, 2}, {0, alignmentGap}, {0, 1}}));
  }
  ClusterSettings strict;
  strict.threshold = 0.05;
  std::vector<ConceptCognates> alone;
  ASSERT_TRUE(findCognateSets(judgements, strict, alone));
  EXPECT_EQ(alone[0].sets, (std::vector<std::uint32_t>{0, 1, 2, 3}));
  EXPECT_EQ(setCount(alone[0]), 4u);
}

std::string fixture(const std::string& name) {
  return std::string(VARLUNE_SOURCE_DIR) + "/tests/data/" + name;
}

// The sets of a real dataset by the program's verdict: every concept with a
// word, every chosen word in one set and its letters in its alignment in
// order, the rows of a set equally long, and the agreement over exactly the
// words the experts judged.
TEST(CognateSets, OfARealDataset) {
  for (const auto& [name, column] : {std::pair("leeainu", FormColumn::form),
                                     std::pair("kessler", FormColumn::segments)}) {
    SCOPED_TRACE(name);
    Dataset dataset;
    DatasetError error;
    ASSERT_TRUE(readDataset(fixture(name), dataset, &error)) << describeDatasetError(error);
    std::vector<std::uint32_t> languages;
    for (std::uint32_t i = 0; i < dataset.languages.size(); ++i) languages.push_back(i);
    DatasetJudgements judgements;
    std::string err;
    ASSERT_TRUE(judgeDataset(dataset, languages, column, ModelSettings{}, 4, judgements, &err)) << err;
    std::vector<ConceptCognates> cognates;
    ASSERT_TRUE(findCognateSets(judgements, ClusterSettings{}, cognates));
    std::size_t judged = 0;
    std::size_t words = 0;
    for (const ConceptCognates& found : cognates) {
      const std::vector<std::int32_t> expert = expertSetsOf(dataset, judgements, found);
      for (std::size_t m = 0; m < found.members.size(); ++m) {
        ++words;
        judged += expert[m] != noExpertSet;
        const std::size_t letters = judgements.letters[found.members[m]][found.conceptIndex].size();
        std::vector<std::int32_t> seen;
        for (std::int32_t cell : found.alignments[m]) if (cell != alignmentGap) seen.push_back(cell);
        ASSERT_EQ(seen.size(), letters);
        for (std::size_t k = 0; k < letters; ++k) EXPECT_EQ(seen[k], static_cast<std::int32_t>(k));
        for (std::size_t other = 0; other < m; ++other) {
          if (found.sets[other] == found.sets[m]) {
            EXPECT_EQ(found.alignments[other].size(), found.alignments[m].size());
          }
        }
      }
    }
    std::size_t chosen = 0;
    for (const LanguageWords& language : judgements.words)
      for (std::int32_t form : language.chosenForm) chosen += form != noForm;
    EXPECT_EQ(words, chosen);
    const CognateAgreement agreement = agreementWithExperts(dataset, judgements, cognates);
    ASSERT_TRUE(agreement.overall);
    EXPECT_EQ(agreement.overall->items, judged);
    EXPECT_EQ(agreement.perConcept.size(), cognates.size());
  }
}

// The sets and alignments of Kessler's dataset on 1 and on 5 threads.
TEST(CognateSetsThreads, TheSameOnAnyNumberOfThreads) {
  Dataset dataset;
  ASSERT_TRUE(readDataset(fixture("kessler"), dataset, nullptr));
  DatasetJudgements judgements;
  ASSERT_TRUE(judgeDataset(dataset, {0, 1, 2, 3, 4, 5, 6, 7}, FormColumn::segments, ModelSettings{}, 3,
                           judgements, nullptr));
  for (ClusterMethod method : {ClusterMethod::upgma, ClusterMethod::infomap}) {
    ClusterSettings settings;
    settings.method = method;
    std::vector<ConceptCognates> one;
    ASSERT_TRUE(findCognateSets(judgements, settings, one));
    settings.threads = 5;
    std::vector<ConceptCognates> five;
    ASSERT_TRUE(findCognateSets(judgements, settings, five));
    ASSERT_EQ(one.size(), five.size());
    for (std::size_t k = 0; k < one.size(); ++k) {
      EXPECT_EQ(one[k].sets, five[k].sets);
      EXPECT_EQ(one[k].alignments, five[k].alignments);
    }
  }
}

}  // namespace
}  // namespace varlune
