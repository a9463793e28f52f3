// The EDICTOR wordlist of a report made by hand: cognate sets, concepts
// from the experts and the names of the doculects.
#include "tools/report/edictor_format.h"

#include <gtest/gtest.h>

#include "tools/report/report_builder.h"
#include "tools/report/report_test_support.h"

namespace varlune::testing {
namespace {

TEST(ReportEdictor, RelatedPairsShareACognateSetAndConceptsComeFromTheExperts) {
  ExpertJudgements experts;
  experts.fileName = "e.tsv";
  experts.judgements.assign(3, Judgement::unknown);
  experts.conceptNames = {"mountain", "", "eye\tball"};
  std::string out;
  appendEdictor(out, threePairs(), &experts);
  EXPECT_EQ(commentLines(out),
            (std::vector<std::string>{"# varlune-report: word pairs of lists/a.txt and lists/b.txt",
                                      "# minimum match 50",
                                      "# cognate sets and alignments from pass 2"}));
  const auto rows = readTsvRows(out);
  ASSERT_EQ(rows.size(), 7u);
  const std::vector<std::vector<std::string>> expected = {
      {"ID", "DOCULECT", "CONCEPT", "FORM", "TOKENS", "COGID", "ALIGNMENT", "RELATEDNESS"},
      {"1", "List A", "mountain", "tak", "t a k", "1", "t a k", "60"},
      {"2", "List B", "mountain", "tek", "t e k", "1", "t e k", "60"},
      {"3", "List A", "2", "ab", "a b", "2", "a - b", "10"},
      {"4", "List B", "2", "b", "b", "3", "- b -", "10"},
      {"5", "List A", "eye\\tball", "x", "x", "4", "x - -", "-30"},
      {"6", "List B", "eye\\tball", "yz", "y z", "5", "- y z", "-30"},
  };
  EXPECT_EQ(rows, expected);
}

TEST(ReportEdictor, DoculectsAreTitlesOrFileNamesAndNeverOneName) {
  ReportData report = threePairs();
  report.firstList = {"some/where/dutch.txt", "  "};
  report.secondList = {"english", ""};
  std::string out;
  appendEdictor(out, report, nullptr);
  EXPECT_EQ(readTsvRows(out)[1][1], "dutch");
  EXPECT_EQ(readTsvRows(out)[2][1], "english");
  report.secondList = {"other/dutch.list", ""};
  out.clear();
  appendEdictor(out, report, nullptr);
  EXPECT_EQ(readTsvRows(out)[1][1], "dutch (1)");
  EXPECT_EQ(readTsvRows(out)[2][1], "dutch (2)");
}

}  // namespace
}  // namespace varlune::testing
