/*
 * Runs the whole path from the Kessler dataset on disk through judgements and cognate sets to the
 * two texts written from them, an EDICTOR word list and a table of agreement with the experts. A
 * shared helper reads, judges and clusters in that order, since each step takes the result of the
 * one before. The tests then check headings, row counts and a few cells rather than the full text.
 */
#include "tools/cldf/cognates_formats.h"

#include <gtest/gtest.h>

#include "comparison/dataset_judgements.h"
#include "support/temp_files.h"

namespace varlune {
namespace {

struct Found {
  Dataset dataset;
  DatasetJudgements judgements;
  std::vector<ConceptCognates> cognates;
};

Found kesslerSets() {
  Found found;
  // An EXPECT that fails here doesn't stop the helper, so a missing dataset also shows up as
  // failures in the steps and tests after it.
  EXPECT_TRUE(readDataset(std::string(VARLUNE_SOURCE_DIR) + "/tests/data/kessler", found.dataset, nullptr));
  EXPECT_TRUE(judgeDataset(found.dataset, {0, 1, 2, 3, 4, 5, 6, 7}, FormColumn::segments, ModelSettings{}, 2,
                             found.judgements, nullptr));
  EXPECT_TRUE(findCognateSets(found.judgements, ClusterSettings{}, found.cognates));
  return found;
}

TEST(CognatesFormats, EdictorWordlistOfEveryWord) {
  const Found found = kesslerSets();
  const std::vector<WordCognate> words = wordCognatesOf(found.dataset, found.judgements, found.cognates);
  const std::vector<std::string> lines = testing::textLines(edictorWordlist(found.dataset, found.judgements, words));
  ASSERT_EQ(lines.size(), words.size() + 1);
  EXPECT_EQ(lines[0], "ID\tDOCULECT\tCONCEPT\tFORM\tTOKENS\tCOGID\tALIGNMENT");
  const std::vector<std::string> first = testing::tabCells(lines[1]);
  ASSERT_EQ(first.size(), 7u);
  EXPECT_EQ(first[0], "1");
  EXPECT_EQ(first[1], "Albanian");
  EXPECT_EQ(first[2], "all");
  EXPECT_EQ(first[3], "ɟ.i.θ");
  EXPECT_EQ(first[4], "ɟ i θ");
  for (std::size_t k = 1; k < lines.size(); ++k) EXPECT_EQ(testing::tabCells(lines[k]).size(), 7u) << lines[k];
}

TEST(CognatesFormats, AgreementPerConceptThenAll) {
  const Found found = kesslerSets();
  const CognateAgreement agreement = agreementWithExperts(found.dataset, found.judgements, found.cognates);
  const std::vector<std::string> lines =
      testing::textLines(agreementTsv(found.dataset, found.judgements, found.cognates, agreement));
  // One heading, a row for each of the 200 concepts and a closing row for all of them.
  ASSERT_EQ(lines.size(), 1 + 200 + 1u);
  EXPECT_EQ(lines[0], "concept_id\tconcept_name\tforms\tsets\texpert_sets\tprecision\trecall\tf");
  const std::vector<std::string> all = testing::tabCells(lines.back());
  EXPECT_EQ(all[0], "");
  EXPECT_EQ(all[1], "all concepts");
  // 200 concepts with one form in each of 8 languages give 1600 forms, and the first concept's row
  // counts 8.
  EXPECT_EQ(all[2], "1600");
  EXPECT_EQ(testing::tabCells(lines[1])[2], "8");
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the figures open.
  EXPECT_EQ(agreementSummary(*agreement.overall).rfind("B-cubed against the experts: precision ", 0), 0u);
}

}  // namespace
}  // namespace varlune
