// The EDICTOR wordlist of a report made by hand: cognate sets, concepts
// from the experts, each list's label, no row for a missing word, and the
// letters of a word judged not related without the pair's gaps.
#include "tools/report/edictor_format.h"

#include <gtest/gtest.h>

#include "support/report_builder.h"
#include "support/report_test_support.h"

namespace varlune::testing {
namespace {

TEST(ReportEdictor, RelatedPairsShareACognateSetAndTheOthersKeepTheirOwnLetters) {
  ExpertJudgements experts;
  experts.fileName = "e.tsv";
  experts.judgements.assign(3, Judgement::unknown);
  experts.conceptNames = {"mountain", "", "eye\tball"};
  std::string out;
  appendEdictor(out, threePairs(), &experts);
  EXPECT_TRUE(out.starts_with("ID\tDOCULECT\t")) << "no comment lines";
  const auto rows = readTsvRows(out);
  const std::vector<std::vector<std::string>> expected = {
      {"ID", "DOCULECT", "CONCEPT", "FORM", "TOKENS", "COGID", "ALIGNMENT", "RELATEDNESS"},
      {"1", "a", "mountain", "tak", "t a k", "1", "t a k", "60"},
      {"2", "b", "mountain", "tek", "t e k", "1", "t e k", "60"},
      {"3", "a", "2", "ab", "a b", "2", "a b", "10"},
      {"4", "b", "2", "b", "b", "3", "b", "10"},
      {"5", "a", "eye\tball", "x", "x", "4", "x", "-30"},
      {"6", "b", "eye\tball", "yz", "y z", "5", "y z", "-30"},
  };
  EXPECT_EQ(rows, expected);
}

TEST(ReportEdictor, AMissingWordHasNoRowAndADashIsALetter) {
  ReportData report = reportOf({pairOf(1, "", "pan", {-100, "---", "pan"}, {-100, "---", "pan"}),
                                pairOf(2, "a-b", "a-b", {80, "a-b", "a-b"}, {80, "a-b", "a-b"})});
  // Pair 2 aligns its three letters, the middle one "-", against each other.
  for (PassResult& pass : report.pairs[1].passes) pass.alignment = {{0, 0}, {1, 1}, {2, 2}};
  std::string out;
  appendEdictor(out, report, nullptr);
  const auto rows = readTsvRows(out);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "b", "1", "pan", "p a n", "2", "p a n",
                                               "-100"}));
  EXPECT_EQ(rows[2][4], "a - b") << "in TOKENS a dash is a letter";
  EXPECT_EQ(rows[2][6], "a \\- b") << "in ALIGNMENT a dash is a gap, so the letter is escaped";
  EXPECT_EQ(rows[2][5], rows[3][5]);
}

}  // namespace
}  // namespace varlune::testing
