// The word pairs of two languages of Kessler's dataset: the shared concepts
// with the experts' judgements and borrowings, and the run of their words,
// with segments as the letters or with the forms read as a list file.
#include "comparison/language_pair.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cldf/language_lookup.h"

namespace varlune {
namespace {

Dataset kessler() {
  Dataset dataset;
  DatasetError error;
  EXPECT_TRUE(readDataset(std::string(VARLUNE_SOURCE_DIR) + "/tests/data/kessler", dataset,
                          &error))
      << describeDatasetError(error);
  return dataset;
}

std::uint32_t languageIndex(const Dataset& dataset, const std::string& id) {
  for (std::uint32_t k = 0; k < dataset.languages.size(); ++k) {
    if (dataset.languages[k].id == id) return k;
  }
  ADD_FAILURE() << id;
  return 0;
}

std::vector<std::string> spelled(const PreparedRun& run, int list, int pair) {
  std::vector<std::string_view> spelling;
  spellingOfWord(list == 1 ? run.firstList : run.secondList,
                 list == 1 ? run.firstLetters : run.secondLetters, pair, spelling);
  return {spelling.begin(), spelling.end()};
}

struct PairRun {
  LanguagePairWords words;
  PreparedRun run;
};

PairRun pairRun(const Dataset& dataset, const std::string& first, const std::string& second,
                FormColumn column) {
  const ComparedLanguage one = comparedLanguageOf(dataset, languageIndex(dataset, first), column);
  const ComparedLanguage two = comparedLanguageOf(dataset, languageIndex(dataset, second), column);
  PairRun pair;
  pair.words = languagePairWords(dataset, one, two);
  Stop stop;
  EXPECT_TRUE(prepareLanguagePairRun(dataset, one, two, pair.words, pair.run, stop))
      << stop.place;
  return pair;
}

TEST(LanguagePair, SegmentsAreTheLettersByDefault) {
  const Dataset dataset = kessler();
  ASSERT_EQ(defaultFormColumn(dataset), FormColumn::segments);
  const PairRun pair = pairRun(dataset, "English", "German", FormColumn::segments);
  ASSERT_EQ(pair.words.concepts.size(), 200u);
  EXPECT_EQ(wordPairCount(pair.run), 200);
  EXPECT_EQ(pair.run.firstList.title, "English");
  EXPECT_EQ(pair.run.firstFileName, "English");
  // all: ɔ l / a l, judged cognate by the experts.
  EXPECT_EQ(spelled(pair.run, 1, 1), (std::vector<std::string>{"ɔ", "l"}));
  EXPECT_EQ(spelled(pair.run, 2, 1), (std::vector<std::string>{"a", "l"}));
  EXPECT_EQ(pair.words.experts[0].verdict, CognateVerdict::yes);
  EXPECT_FALSE(pair.words.experts[0].borrowed);
  // animal: English borrowed it.
  EXPECT_TRUE(pair.words.experts[2].borrowed);
  int cognate = 0;
  for (const ExpertPair& expert : pair.words.experts) cognate += expert.verdict == CognateVerdict::yes;
  EXPECT_GT(cognate, 50);
}

TEST(LanguagePair, FormsAreReadAsTheListLinesTheyWouldBe) {
  const Dataset dataset = kessler();
  const PairRun pair = pairRun(dataset, "English", "German", FormColumn::form);
  // The dots between the sounds of "ɔ.l" are letters of the line.
  EXPECT_EQ(spelled(pair.run, 1, 1), (std::vector<std::string>{"ɔ", ".", "l"}));
  EXPECT_EQ(listWordLine("a\tb\nc\x7f"), "a b c ");
}

TEST(LanguagePair, ADatasetWithoutSegmentsIsReadByItsForms) {
  Dataset dataset = kessler();
  dataset.hasSegments = false;
  EXPECT_EQ(defaultFormColumn(dataset), FormColumn::form);
}

}  // namespace
}  // namespace varlune
