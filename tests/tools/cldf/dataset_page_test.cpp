/*
 * Checks the marking of members on which the cognate sets found and the experts differ, and then
 * the HTML page of a whole dataset. The page test reads, judges, clusters and builds a tree from
 * the Kessler data, hands the results over by pointer, and counts markup in the returned text. The
 * same input is then rendered again without its optional parts.
 */
#include "tools/cldf/dataset_page.h"

#include <gtest/gtest.h>

#include "comparison/dataset_judgements.h"

namespace varlune {
namespace {

// The search resumes one character after each match, so overlapping matches would count too; the
// tags searched for here cannot overlap themselves.
int occurrences(const std::string& text, const std::string& needle) {
  int count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
  return count;
}

TEST(DatasetPage, DisagreeingMembers) {
  ConceptCognates found;
  found.members = {0, 1, 2, 3, 4};
  found.sets = {0, 0, 1, 1, 2};
  // The experts join 1 and 2 (split by the sets found) and know nothing of 4.
  const std::vector<bool> marked = disagreeingMembers(found, {0, 1, 1, 2, noExpertSet});
  // Members 0 and 1 share a set found but not an expert set, and so do 2 and 3. Member 4 has no
  // expert set, so nothing can disagree with it.
  EXPECT_EQ(marked, (std::vector<bool>{true, true, true, true, false}));
  // Only the grouping counts, not the numbers: 0, 0, 1, 1, 2 and 5, 5, 7, 7, 9 split the members
  // alike.
  EXPECT_EQ(disagreeingMembers(found, {5, 5, 7, 7, 9}), (std::vector<bool>(5, false)));
}

TEST(DatasetPage, EveryPartOfTheDataset) {
  Dataset dataset;
  ASSERT_TRUE(readDataset(std::string(VARLUNE_SOURCE_DIR) + "/tests/data/kessler", dataset, nullptr));
  DatasetJudgements judgements;
  ASSERT_TRUE(judgeDataset(dataset, {0, 1, 2, 3, 4, 5, 6, 7}, FormColumn::segments, ModelSettings{}, 2, judgements, nullptr));
  std::vector<ConceptCognates> cognates;
  ASSERT_TRUE(findCognateSets(judgements, ClusterSettings{}, cognates));
  const std::vector<WordCognate> words = wordCognatesOf(dataset, judgements, cognates);
  const CognateAgreement agreement = agreementWithExperts(dataset, judgements, cognates);
  DatasetTreeSettings settings;
  settings.expert = true;
  settings.bootstrap.replicates = 10;
  DatasetTree tree;
  ASSERT_TRUE(treeOfDataset(dataset, judgements, settings, tree, nullptr));
  DatasetPageInput input;
  // The input holds pointers, so the objects above must outlive each call that renders it.
  input.dataset = &dataset;
  input.judgements = &judgements;
  input.cognates = &cognates;
  input.words = &words;
  input.tree = &tree;
  input.agreement = &agreement;
  input.modelLabel = "program <pass 2>";
  const std::string page = datasetPageHtml(input);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(occurrences(page, "<details class=\"concept\""), 200);
  EXPECT_EQ(occurrences(page, "<text class=\"leaf\""), 8);
  // One cell for each ordered pair of the 8 languages, the diagonal included: 8 × 8 = 64.
  EXPECT_EQ(occurrences(page, "<rect class=\"cell\""), 64);
  // The needle leaves the class attribute open, so rows whose class goes on after "word" count as
  // well.
  EXPECT_EQ(occurrences(page, "<tr class=\"word"), 1600);
  EXPECT_EQ(occurrences(page, "<text class=\"support\""), 5);  // an unrooted tree of 8 has 5 inner branches
  EXPECT_NE(page.find("program &lt;pass 2&gt;"), std::string::npos);
  EXPECT_EQ(page.find("http"), std::string::npos);  // nothing from elsewhere
  // Without experts and without a tree the page still stands.
  input.agreement = nullptr;
  // A null tree or agreement means that part is absent; the 64 cells don't depend on either and
  // must stay.
  input.tree = nullptr;
  input.treeNote = "no tree";
  const std::string plain = datasetPageHtml(input);
  EXPECT_EQ(occurrences(plain, "<td class=\"expert\">"), 0);
  EXPECT_EQ(occurrences(plain, "<svg id=\"tree\""), 0);
  EXPECT_EQ(occurrences(plain, "<rect class=\"cell\""), 64);
}

}  // namespace
}  // namespace varlune
