// The TSV of a report made by hand: one row per pair and pass, the cells
// and their escapes, and the table file.
#include "tools/report/tsv_format.h"

#include <gtest/gtest.h>

#include "support/report_builder.h"
#include "support/report_test_support.h"
#include "tools/report/tsv_cells.h"

namespace varlune::testing {
namespace {

// threePairs gives three pairs of two passes, so 7 rows are one heading and 3 * 2. A pair's passes
// stand next to each other: pair 2 pass 1 is rows[3] and pair 3 pass 2 is rows[6]. Sureness is the
// relatedness without its sign (-100 gives 100), and its cell is empty while the verdict is
// unsure, as for -5 and 10.
TEST(ReportTsv, OneRowPerPairAndPassWithVerdictSurenessAndAlignment) {
  std::string out;
  appendReportTsv(out, threePairs());
  const auto rows = readTsvRows(out);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"pair", "pass", "first word", "second word",
                                               "relatedness", "verdict", "sureness",
                                               "first aligned", "second aligned"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "1", "tak", "tek", "40", "related", "40",
                                               "t a k", "t e k"}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"2", "1", "ab", "b", "-5", "unsure", "", "a b",
                                               "- b"}));
  EXPECT_EQ(rows[4][4] + "/" + rows[4][5] + "/" + rows[4][6], "10/unsure/");
  EXPECT_EQ(rows[4][7] + "|" + rows[4][8], "a - b|- b -");
  EXPECT_EQ(rows[5], (std::vector<std::string>{"3", "1", "x", "yz", "-100", "not related", "100",
                                               "x - -", "- y z"}));
  EXPECT_EQ(rows[6][5] + "/" + rows[6][6], "not related/30");
}

TEST(ReportTsv, TabsLineBreaksQuotesAndDashLettersKeepTheirCells) {
  const HandPass apart{20, "a\tb---", "---c\nd"};
  ReportData report = reportOf({pairOf(1, "a\tb", "c\nd", apart, apart)});
  // A letter that is itself "-" next to a gap, and a quote.
  report.pairs.push_back(pairOf(2, "-a", "\"b\\", {0, "-a", "\"b\\"}, {0, "-a", "\"b\\"}));
  // Index pairs into the two words, -1 for a gap. In the second word 0 is the quote and 1 the b,
  // so its cell reads "- \" b", while the first cell has an escaped dash beside a plain gap dash.
  // Just pass 1 is changed, which is rows[3].
  report.pairs[1].passes[0].alignment = {{0, -1}, {1, 0}, {-1, 1}};
  std::string out;
  appendReportTsv(out, report);
  EXPECT_NE(out.find("\t\"a\tb\"\t\"c\nd\"\t"), std::string::npos) << "quoted, as CSV quotes";
  const auto rows = readTsvRows(out);
  ASSERT_EQ(rows.size(), 5u);
  for (const auto& row : rows) EXPECT_EQ(row.size(), 9u);
  EXPECT_EQ(rows[1][2], "a\tb");
  EXPECT_EQ(rows[1][3], "c\nd");
  EXPECT_EQ(rows[1][7], "a \t b - - -");
  EXPECT_EQ(rows[3][2], "-a");
  EXPECT_EQ(rows[3][3], "\"b\\");
  EXPECT_EQ(rows[3][7], "\\- a -");
  EXPECT_EQ(rows[3][8], "- \" b");
  // Without the escape a dash letter could not be told from a gap. A backslash on its own is a
  // letter and comes back unchanged.
  EXPECT_EQ(letterOfToken("\\-"), "-");
  EXPECT_EQ(letterOfToken("\\"), "\\");
}

TEST(ReportTsv, TableFileListsEveryLetterPairThatMetWithTheGapAsDash) {
  ReportData report = threePairs();
  // First letter, second letter, count and match score; a score of 0 is still listed.
  report.tables[0].letterPairs = {{'a', 'e', 3, 71}, {'t', 't', 2, 0}};
  // A gap prints as a bare dash and the letter '-' as an escaped one, so the two stay apart. The
  // tab is quoted, or it would split the row.
  report.tables[1].letterPairs = {{gapLetter, 'b', 1, 12}, {'\t', '-', 4, 99}};
  std::string out;
  appendTableTsv(out, report);
  EXPECT_EQ(out,
            "pass\tfirst letter\tsecond letter\tcount\tmatch score\n"
            "1\ta\te\t3\t71\n1\tt\tt\t2\t0\n2\t-\tb\t1\t12\n2\t\"\t\"\t\\-\t4\t99\n");
}

}  // namespace
}  // namespace varlune::testing
