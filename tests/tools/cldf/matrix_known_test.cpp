// The matrix's own ways to the same numbers: a language pair run made from
// its languages' words known once (matrixLanguagesOf) against the same pair
// compared by building its lists from their lines, and the tables scored
// only in the cells the pass's alignments read against every cell scored.
// Each must give the same relatedness for every word pair, the same run and
// the same matrix.
#include <gtest/gtest.h>

#include "support/matrix/generated_dataset.h"
#include "support/temp_files.h"
#include "tools/cldf/matrix_formats.h"
#include "tools/cldf/matrix_pair.h"
#include "tools/cldf/matrix_threads.h"

namespace varlune {
namespace {

Dataset datasetIn(const std::string& folder) {
  Dataset dataset;
  DatasetError error;
  EXPECT_TRUE(readDataset(folder, dataset, &error)) << describeDatasetError(error);
  return dataset;
}

Dataset written(const testing::GeneratedDataset& generated) {
  testing::TempDirectory scratch;
  testing::writeDatasetFolder(generated, scratch.path.string());
  return datasetIn(scratch.path.string());
}

std::vector<std::uint32_t> allLanguages(const Dataset& dataset) {
  std::vector<std::uint32_t> all(dataset.languages.size());
  for (std::uint32_t language = 0; language < all.size(); ++language) all[language] = language;
  return all;
}

// Words that loading changes or that stand apart: brackets and spaces
// cleaned away, a control byte, a word longer than a line keeps, letters
// of several code points, letters that normalize (a decomposed é, the
// Kelvin sign) and a letter "-". (A dataset holds only
// UTF-8, so every language's words are known.)
testing::GeneratedDataset awkwardWords() {
  testing::GeneratedDataset dataset;
  dataset.languages = {"plain", "marks", "long", "bad"};
  for (int c = 0; c < 8; ++c) dataset.concepts.push_back("c" + std::to_string(c));
  const std::vector<std::vector<std::string>> words = {
      {"mano", "ka(ta)", "a b", "pʰa", "tʃi", "-", "kaK", "e\u0301a"},
      {"ma\u0301no", "kat", "ab", "pa", "\u00e9a", "k-a", "ka\u212a", "tsi"},
      {std::string(300, 'a') + "\u00e9", "kata", "", "pʰʰa", "\u0915\u094d\u0937", "a\tb", "kak",
       "\u00e9a"},
      {"mano", "ka\x01ta", "ab", "pa", "tʃ\u0301i", "--", "k", "ea"}};
  for (std::size_t l = 0; l < words.size(); ++l)
    for (std::size_t c = 0; c < words[l].size(); ++c) {
      if (words[l][c].empty()) continue;
      dataset.forms.push_back({dataset.languages[l] + "-" + std::to_string(c), dataset.languages[l],
                               dataset.concepts[c], words[l][c], "s" + std::to_string(c % 3)});
    }
  return dataset;
}

void expectSameRuns(const PreparedRun& known, const PreparedRun& built) {
  EXPECT_EQ(wordPairCount(known), wordPairCount(built));
  EXPECT_EQ(known.alphabet.extraSpellings, built.alphabet.extraSpellings);
  EXPECT_EQ(known.firstLetters.codes, built.firstLetters.codes);
  EXPECT_EQ(known.secondLetters.codes, built.secondLetters.codes);
  EXPECT_EQ(known.firstLetters.wordStarts, built.firstLetters.wordStarts);
  EXPECT_EQ(known.firstLetters.letterBytes, built.firstLetters.letterBytes);
  EXPECT_EQ(known.secondLetters.letterBytes, built.secondLetters.letterBytes);
  EXPECT_EQ(known.firstList.block, built.firstList.block);
  EXPECT_EQ(known.secondList.block, built.secondList.block);
  EXPECT_EQ(known.firstList.encoding, built.firstList.encoding);
  EXPECT_EQ(known.firstPassTable.letterCount, built.firstPassTable.letterCount);
  EXPECT_EQ(known.firstPassTable.pairCounts, built.firstPassTable.pairCounts);
  EXPECT_EQ(known.secondPassTable.pairCounts, built.secondPassTable.pairCounts);
}

void expectKnownAsBuilt(const Dataset& dataset, FormColumn column, const MatrixSettings& settings) {
  const std::vector<MatrixLanguage> known = matrixLanguagesOf(dataset, allLanguages(dataset), column);
  MatrixPairWork knownWork;
  MatrixPairWork builtWork;
  for (std::uint32_t first = 0; first < known.size(); ++first) {
    const MatrixLanguage firstBuilt = matrixLanguageOf(dataset, first, column);
    for (std::uint32_t second = first + 1; second < known.size(); ++second) {
      SCOPED_TRACE(known[first].id + " and " + known[second].id + ", pass " +
                   std::to_string(settings.passNumber) + ", minimum match " +
                   std::to_string(settings.minimumMatch));
      const MatrixLanguage secondBuilt = matrixLanguageOf(dataset, second, column);
      const PairComparison fromKnown =
          compareLanguagePair(dataset, known[first], known[second], settings, knownWork);
      const PairComparison fromBuilt =
          compareLanguagePair(dataset, firstBuilt, secondBuilt, settings, builtWork);
      ASSERT_EQ(fromKnown.error, fromBuilt.error);
      ASSERT_EQ(fromKnown.relatedness, fromBuilt.relatedness);
      EXPECT_EQ(fromKnown.counts.related, fromBuilt.counts.related);
      EXPECT_EQ(fromKnown.counts.sharedMeanings, fromBuilt.counts.sharedMeanings);
      if (!fromKnown.relatedness.empty()) expectSameRuns(knownWork.run, builtWork.run);
    }
  }
}

const std::vector<MatrixSettings> everySetting = {{1, 0}, {1, 80}, {2, 0}, {2, 50}, {2, 80}};

TEST(MatrixKnownWords, GiveTheRunsThatBuildingTheListsGivesOnLeeainu) {
  const Dataset dataset = datasetIn(std::string(VARLUNE_SOURCE_DIR) + "/tests/data/leeainu19");
  for (FormColumn column : {FormColumn::form, FormColumn::segments}) {
    for (const MatrixSettings& settings : {MatrixSettings{2, 50}, MatrixSettings{1, 80}})
      expectKnownAsBuilt(dataset, column, settings);
    for (const MatrixLanguage& language : matrixLanguagesOf(dataset, allLanguages(dataset), column))
      EXPECT_TRUE(language.known.known) << language.id;
  }
}

TEST(MatrixKnownWords, GiveTheRunsThatBuildingTheListsGivesOnGeneratedAndAwkwardWords) {
  const Dataset generated = written(testing::generateDataset(12, 40));
  const Dataset awkward = written(awkwardWords());
  for (const MatrixSettings& settings : everySetting) {
    expectKnownAsBuilt(generated, FormColumn::form, settings);
    expectKnownAsBuilt(awkward, FormColumn::form, settings);
  }
  const std::vector<MatrixLanguage> languages =
      matrixLanguagesOf(awkward, allLanguages(awkward), FormColumn::form);
  for (const MatrixLanguage& language : languages) EXPECT_TRUE(language.known.known);
}

// More letters than one book holds: the languages past it are compared by
// building their lists, with the same outcome.
TEST(MatrixKnownWords, LanguagesPastAFullBookOfLettersBuildTheirLists) {
  testing::GeneratedDataset dataset;
  dataset.languages = {"one", "two", "three"};
  for (int c = 0; c < 40; ++c) dataset.concepts.push_back("c" + std::to_string(c));
  for (std::size_t l = 0; l < 3; ++l)
    for (int c = 0; c < 40; ++c) {
      std::string word;
      for (int k = 0; k < 40; ++k) {
        const char32_t letter = 0x4E00 + static_cast<char32_t>(l * 1600 + c * 40 + k);
        word += static_cast<char>(0xE0 | (letter >> 12));
        word += static_cast<char>(0x80 | ((letter >> 6) & 0x3F));
        word += static_cast<char>(0x80 | (letter & 0x3F));
      }
      dataset.forms.push_back({dataset.languages[l] + std::to_string(c), dataset.languages[l],
                               dataset.concepts[c], word, ""});
    }
  const Dataset read = written(dataset);
  const std::vector<MatrixLanguage> languages =
      matrixLanguagesOf(read, allLanguages(read), FormColumn::form);
  EXPECT_TRUE(languages[0].known.known);
  EXPECT_TRUE(languages[1].known.known);
  EXPECT_FALSE(languages[2].known.known);
  expectKnownAsBuilt(read, FormColumn::form, {2, 50});
}

// The matrix of every pair, scored in the readable cells alone and in every
// cell: byte for byte the same, in every format's counts.
std::string pairsOf(const Dataset& dataset, MatrixSettings settings, bool everyCell) {
  settings.scoreEveryCell = everyCell;
  std::string err;
  const LanguagePairTable table = compareAllPairs(
      dataset, matrixLanguagesOf(dataset, allLanguages(dataset), FormColumn::form), settings, 4,
      &err);
  EXPECT_EQ(err, "");
  return pairsText(table, table.languages, true);
}

TEST(MatrixScores, OnlyTheReadableCellsGiveTheMatrixThatEveryCellGives) {
  const Dataset leeainu = datasetIn(std::string(VARLUNE_SOURCE_DIR) + "/tests/data/leeainu19");
  const Dataset generated = written(testing::generateDataset(20, 60));
  for (const Dataset* dataset : {&leeainu, &generated})
    for (int minimumMatch : {0, 50, 80})
      for (int pass : {1, 2}) {
        SCOPED_TRACE("pass " + std::to_string(pass) + ", minimum match " +
                     std::to_string(minimumMatch));
        EXPECT_EQ(pairsOf(*dataset, {pass, minimumMatch}, false),
                  pairsOf(*dataset, {pass, minimumMatch}, true));
      }
}

}  // namespace
}  // namespace varlune
