// Every two languages on several threads: the same table for any number of
// threads, and each pair as it is compared alone.
#include "tools/cldf/matrix_threads.h"

#include <gtest/gtest.h>

#include <map>

#include "support/generated_dataset.h"
#include "tools/cldf/matrix_formats.h"

namespace varlune {
namespace {

// The generated dataset's words and cognate sets, per language and concept:
// the first form of each cell, as a list takes it.
std::vector<MatrixLanguage> languagesOf(const testing::GeneratedDataset& dataset) {
  std::map<std::string, std::size_t> languageIndex;
  std::map<std::string, std::size_t> conceptIndex;
  std::vector<MatrixLanguage> languages;
  for (const std::string& id : dataset.languages) {
    languageIndex[id] = languages.size();
    MatrixLanguage language;
    language.id = id;
    language.listTitle = "Generated, " + id;
    language.words.resize(dataset.concepts.size());
    language.cognateSets.resize(dataset.concepts.size());
    languages.push_back(language);
  }
  for (std::size_t c = 0; c < dataset.concepts.size(); ++c) conceptIndex[dataset.concepts[c]] = c;
  for (const testing::GeneratedForm& form : dataset.forms) {
    MatrixLanguage& language = languages[languageIndex[form.language]];
    const std::size_t meaning = conceptIndex[form.parameter];
    if (!language.words[meaning].empty()) continue;
    language.words[meaning] = form.form;
    if (!form.cognateSet.empty()) language.cognateSets[meaning] = {form.cognateSet};
  }
  return languages;
}

std::string tsvOf(const std::vector<MatrixLanguage>& languages, const MatrixSettings& settings,
                  int threads) {
  std::string err;
  const LanguagePairTable table = compareAllPairs(languages, settings, threads, &err);
  EXPECT_EQ(err, "");
  return tsvText(table, true);
}

TEST(MatrixThreads, OneAndEightThreadsGiveTheSameTableByteForByte) {
  const std::vector<MatrixLanguage> languages = languagesOf(testing::generateDataset(14, 60));
  for (int pass : {1, 2}) {
    MatrixSettings settings;
    settings.passNumber = pass;
    const std::string one = tsvOf(languages, settings, 1);
    EXPECT_EQ(one, tsvOf(languages, settings, 8)) << "pass " << pass;
    EXPECT_EQ(one, tsvOf(languages, settings, 3)) << "pass " << pass;
  }
}

TEST(MatrixThreads, EachPairAsComparedAlone) {
  const std::vector<MatrixLanguage> languages = languagesOf(testing::generateDataset(6, 40));
  MatrixSettings settings;
  settings.minimumMatch = 40;
  std::string err;
  const LanguagePairTable table = compareAllPairs(languages, settings, 4, &err);
  ASSERT_EQ(err, "");
  ASSERT_EQ(table.pairs.size(), 15u);
  EXPECT_EQ(table.languages.front(), "lang001");
  MatrixPairWork work;
  for (std::size_t first = 0; first < 6; ++first) {
    for (std::size_t second = first + 1; second < 6; ++second) {
      const PairComparison alone =
          compareLanguagePair(languages[first], languages[second], settings, work);
      const LanguagePairCounts& counts = table.pairs[languagePairIndex(6, first, second)];
      EXPECT_EQ(counts.sharedMeanings, alone.counts.sharedMeanings);
      EXPECT_EQ(counts.related, alone.counts.related);
      EXPECT_EQ(counts.unsure, alone.counts.unsure);
      EXPECT_EQ(counts.notRelated, alone.counts.notRelated);
      EXPECT_EQ(counts.related + counts.unsure + counts.notRelated, counts.sharedMeanings);
      EXPECT_EQ(alone.relatedness.size(), static_cast<std::size_t>(counts.sharedMeanings));
    }
  }
}

TEST(MatrixThreads, MoreThreadsThanPairsAndASingleLanguage) {
  const std::vector<MatrixLanguage> languages = languagesOf(testing::generateDataset(3, 10));
  std::string err;
  EXPECT_EQ(compareAllPairs(languages, {}, 64, &err).pairs.size(), 3u);
  const std::vector<MatrixLanguage> one(languages.begin(), languages.begin() + 1);
  const LanguagePairTable alone = compareAllPairs(one, {}, 8, &err);
  EXPECT_TRUE(alone.pairs.empty());
  EXPECT_EQ(alone.languages.size(), 1u);
}

}  // namespace
}  // namespace varlune
