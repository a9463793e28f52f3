/*
 * Takes the leeainu dataset through reading, judging and clustering, checks the word list of
 * wordCognatesOf against the dataset, and then checks the tables built from that list. Each step
 * needs the result of the one before, so a failed one ends the test.
 */
#include "comparison/cognate_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "comparison/dataset_judgements.h"

namespace varlune {
namespace {

TEST(CognateTables, SetIdsNumbersAndAlignmentsOfEveryChosenWord) {
  Dataset dataset;
  ASSERT_TRUE(readDataset(std::string(VARLUNE_SOURCE_DIR) + "/tests/data/leeainu", dataset, nullptr));
  std::vector<std::uint32_t> languages{0, 1, 2};
  DatasetJudgements judgements;
  ASSERT_TRUE(judgeDataset(dataset, languages, FormColumn::form, ModelSettings{}, 2, judgements, nullptr));
  std::vector<ConceptCognates> cognates;
  ASSERT_TRUE(findCognateSets(judgements, ClusterSettings{}, cognates));
  const std::vector<WordCognate> words = wordCognatesOf(dataset, judgements, cognates);
  std::map<std::uint32_t, std::string> idOfNumber;
  std::uint32_t lastForm = 0;
  for (const WordCognate& word : words) {
    EXPECT_GE(word.form, lastForm);
    lastForm = word.form;
    const Form& form = dataset.forms[word.form];
    EXPECT_EQ(form.conceptIndex, word.conceptIndex);
    // Searching back from position 0 can match only at the start, so a result of 0 means the id
    // begins with its concept's id and a hyphen.
    EXPECT_EQ(word.cognatesetId.rfind(dataset.concepts[word.conceptIndex].id + "-", 0), 0u);
    // A number stands for one set, a set for one number.
    const auto [at, added] = idOfNumber.try_emplace(word.cognatesetNumber, word.cognatesetId);
    // For a number seen before, try_emplace keeps the first id, so this compares later words of a
    // set with its first.
    EXPECT_EQ(at->second, word.cognatesetId);
    std::vector<std::string> letters;
    for (const std::string& token : word.alignment)
      if (token != alignmentGapToken) letters.push_back(token);
    EXPECT_EQ(letters, word.letters);
  }
  std::set<std::string> ids;
  for (const auto& [number, id] : idOfNumber) ids.insert(id);
  EXPECT_EQ(ids.size(), idOfNumber.size());
  // Distinct numbers with smallest 1 and largest equal to their count leave no gaps.
  EXPECT_EQ(idOfNumber.begin()->first, 1u);
  EXPECT_EQ(idOfNumber.rbegin()->first, idOfNumber.size());
  const CognateTables tables = cognateTablesOf(dataset, words, "program, upgma at 0.5", "progressive");
  EXPECT_EQ(tables.cognates.size(), words.size());
  EXPECT_EQ(tables.cognatesets.size(), ids.size());
  EXPECT_EQ(tables.cognates[0].alignment, joinedTokens(words[0].alignment));
}

}  // namespace
}  // namespace varlune
