// Every two languages on several threads: the same table for any number of
// threads, and each pair as it is compared alone.
#include "tools/cldf/matrix_threads.h"

#include <gtest/gtest.h>

#include "support/matrix/generated_dataset.h"
#include "support/temp_files.h"
#include "tools/cldf/matrix_formats.h"

namespace varlune {
namespace {

// A generated dataset written as CLDF tables and read back, with every
// language chosen as the matrix chooses it.
struct GeneratedMatrixInput {
  Dataset dataset;
  std::vector<MatrixLanguage> languages;
};

// Goes through files on disk, so the comparison starts from what readDataset makes of the tables.
// EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
GeneratedMatrixInput generatedInput(int languageCount, int conceptCount) {
  testing::TempDirectory scratch;
  testing::writeDatasetFolder(testing::generateDataset(languageCount, conceptCount),
                              scratch.path.string());
  GeneratedMatrixInput input;
  DatasetError error;
  EXPECT_TRUE(readDataset(scratch.path.string(), input.dataset, &error))
      << describeDatasetError(error);
  // A language has the same position here as in the dataset, which lets the tests use one index
  // for both.
  for (std::uint32_t l = 0; l < input.dataset.languages.size(); ++l)
    input.languages.push_back(matrixLanguageOf(input.dataset, l, FormColumn::form));
  return input;
}

// Renders the whole table as text, so that two runs can be compared with a single string
// comparison, order of the pairs included.
std::string tsvOf(const GeneratedMatrixInput& input, const MatrixSettings& settings,
                  int threads) {
  std::string err;
  const LanguagePairTable table =
      compareAllPairs(input.dataset, input.languages, settings, threads, &err);
  EXPECT_EQ(err, "");
  return pairsText(table, table.languages, true);
}

TEST(MatrixThreads, OneAndEightThreadsGiveTheSameTableByteForByte) {
  // 14 languages make 14 * 13 / 2 = 91 pairs, which neither 8 nor 3 threads can share out evenly.
  const GeneratedMatrixInput input = generatedInput(14, 60);
  for (int pass : {1, 2}) {
    MatrixSettings settings;
    settings.passNumber = pass;
    const std::string one = tsvOf(input, settings, 1);
    EXPECT_EQ(one, tsvOf(input, settings, 8)) << "pass " << pass;
    EXPECT_EQ(one, tsvOf(input, settings, 3)) << "pass " << pass;
  }
}

TEST(MatrixThreads, EachPairAsComparedAlone) {
  const GeneratedMatrixInput input = generatedInput(6, 40);
  MatrixSettings settings;
  settings.minimumMatch = 40;
  std::string err;
  const LanguagePairTable table =
      compareAllPairs(input.dataset, input.languages, settings, 4, &err);
  ASSERT_EQ(err, "");
  // 6 * 5 / 2 = 15. This and the check before it are fatal because the loops below index into the
  // pairs.
  ASSERT_EQ(table.pairs.size(), 15u);
  EXPECT_EQ(table.languages.front(), "lang001");
  // One work object serves all the pairs in turn, so anything left over from an earlier pair would
  // show as a difference from the table.
  MatrixPairWork work;
  for (std::size_t first = 0; first < 6; ++first) {
    for (std::size_t second = first + 1; second < 6; ++second) {
      const PairComparison alone = compareLanguagePair(
          input.dataset, input.languages[first], input.languages[second], settings, work);
      const LanguagePairCounts& counts = table.pairs[languagePairIndex(6, first, second)];
      EXPECT_EQ(counts.sharedMeanings, alone.counts.sharedMeanings);
      EXPECT_EQ(counts.related, alone.counts.related);
      EXPECT_EQ(counts.unsure, alone.counts.unsure);
      EXPECT_EQ(counts.notRelated, alone.counts.notRelated);
      EXPECT_EQ(counts.cognatePairs, alone.counts.cognatePairs);
      // Each shared meaning gets exactly one of the three verdicts, so they add up to the shared
      // meanings.
      EXPECT_EQ(counts.related + counts.unsure + counts.notRelated, counts.sharedMeanings);
      EXPECT_EQ(alone.relatedness.size(), static_cast<std::size_t>(counts.sharedMeanings));
    }
  }
}

TEST(MatrixThreads, MoreThreadsThanPairsAndASingleLanguage) {
  const GeneratedMatrixInput input = generatedInput(3, 10);
  std::string err;
  // Three languages make 3 pairs, so most of the 64 threads can find nothing to do; the table must
  // still come out complete.
  EXPECT_EQ(compareAllPairs(input.dataset, input.languages, {}, 64, &err).pairs.size(), 3u);
  const std::vector<MatrixLanguage> one(input.languages.begin(), input.languages.begin() + 1);
  const LanguagePairTable alone = compareAllPairs(input.dataset, one, {}, 8, &err);
  // A single language has no partner: the table has no pairs but still names the language.
  EXPECT_TRUE(alone.pairs.empty());
  EXPECT_EQ(alone.languages.size(), 1u);
}

}  // namespace
}  // namespace varlune
