// The three formats of a report made by hand: the cells of the TSV and its
// escapes, the table file, the EDICTOR wordlist's cognate sets and concepts,
// and the parts of the HTML page that are computed before any script runs.
#include <gtest/gtest.h>

#include "tools/report/edictor_format.h"
#include "tools/report/html_format.h"
#include "tools/report/report_builder.h"
#include "tools/report/report_test_support.h"
#include "tools/report/tsv_cells.h"
#include "tools/report/tsv_format.h"

namespace varlune::testing {
namespace {

// Gives the tests one small report that shows each verdict: pair 1 is related, pair 2 unsure and
// pair 3 not related, in both passes but with different values. The writers append to a string,
// which readTsvRows splits back into cells that still hold their escapes, so the tests compare
// what stands in the file. Tests of special cases change the copy they get or build a report of
// their own, and the functions behind the HTML page are mostly called directly.
ReportData threePairs() {
  return reportOf({
      pairOf(1, "tak", "tek", {40, "tak", "tek"}, {60, "tak", "tek"}),
      pairOf(2, "ab", "b", {-5, "ab", "-b"}, {10, "a-b", "-b-"}),
      pairOf(3, "x", "yz", {-100, "x--", "-yz"}, {-30, "x--", "-yz"}),
  });
}

TEST(ReportTsv, OneRowPerPairAndPassWithVerdictSurenessAndAlignment) {
  std::string out;
  appendReportTsv(out, threePairs(), nullptr);
  const auto rows = readTsvRows(out);
  // The header and two rows for each of the three pairs, ordered by pair and then by pass, so
  // rows[3] is pair 2 in pass 1.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"pair", "pass", "first word", "second word",
                                               "relatedness", "verdict", "sureness",
                                               "first aligned", "second aligned"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "1", "tak", "tek", "40", "related", "40",
                                               "t a k", "t e k"}));
  // An unsure pair has an empty sureness cell. For the other verdicts it is the relatedness
  // without its sign, as the 100 for -100 in rows[5] shows.
  EXPECT_EQ(rows[3], (std::vector<std::string>{"2", "1", "ab", "b", "-5", "unsure", "", "a b",
                                               "- b"}));
  EXPECT_EQ(rows[4][4] + "/" + rows[4][5] + "/" + rows[4][6], "10/unsure/");
  EXPECT_EQ(rows[4][7] + "|" + rows[4][8], "a - b|- b -");
  EXPECT_EQ(rows[5], (std::vector<std::string>{"3", "1", "x", "yz", "-100", "not related", "100",
                                               "x - -", "- y z"}));
  EXPECT_EQ(rows[6][5] + "/" + rows[6][6], "not related/30");
}

TEST(ReportTsv, TabsLineBreaksBackslashesAndDashLettersKeepTheirCells) {
  // Three letters each, the tab and the line break being one letter, and every letter faces a gap.
  const PassSpec apart{20, "a\tb---", "---c\nd"};
  ReportData report = reportOf({pairOf(1, "a\tb", "c\nd", apart, apart)});
  // A letter that is itself "-" next to a gap.
  report.pairs.push_back(pairOf(2, "-a", "b\\", {0, "-a", "b\\"}, {0, "-a", "b\\"}));
  // Each entry holds the index of a letter in the first and the second word, with -1 for a gap. It
  // is set by hand because in the aligned text a dash that is a letter looks the same as a gap.
  report.pairs[1].passes[0].alignment = {{0, -1}, {1, 0}, {-1, 1}};
  std::string out;
  appendReportTsv(out, report, nullptr);
  const auto rows = readTsvRows(out);
  ASSERT_EQ(rows.size(), 5u);
  // A tab or line break written as it is would split a cell or a row, and the number of cells
  // would no longer be nine.
  for (const auto& row : rows) EXPECT_EQ(row.size(), 9u);
  EXPECT_EQ(rows[1][2], "a\\tb");
  EXPECT_EQ(rows[1][3], "c\\nd");
  EXPECT_EQ(unescapeCell(rows[1][2]), "a\tb");
  EXPECT_EQ(rows[1][7], "a \\t b - - -");
  EXPECT_EQ(rows[3][2], "-a");
  EXPECT_EQ(rows[3][3], "b\\\\");
  // In the aligned cells a bare "-" is a gap, so the letter is written "\-". The word cell above
  // has no gaps and keeps its dash as it is.
  EXPECT_EQ(rows[3][7], "\\- a -");
  EXPECT_EQ(rows[3][8], "- b \\\\");
}

TEST(ReportTsv, TableFileListsEveryLetterPairThatMetWithTheGapAsDash) {
  ReportData report = threePairs();
  // Each entry is the first letter, the second letter, the count and the score. A gap is given by
  // gapLetterIndex and written "-", while the letter '-' is written "\-", so the two stay apart in
  // the file.
  report.tables[0].letterPairs = {{'a', 'e', 3, 71}, {'t', 't', 2, 0}};
  report.tables[1].letterPairs = {{report.gapLetterIndex, 'b', 1, 12}, {'\t', '-', 4, 99}};
  std::string out;
  appendTableTsv(out, report);
  EXPECT_EQ(out,
            "pass\tfirst letter\tsecond letter\tcount\tmatch score\n"
            "1\ta\te\t3\t71\n1\tt\tt\t2\t0\n2\t-\tb\t1\t12\n2\t\\t\t\\-\t4\t99\n");
}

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
  // Pair 1 is related in pass 2, so both its words get set 1; the words of the other pairs each
  // get a number of their own, 2 to 5. Pair 2 has no name from the experts and falls back to its
  // number. The RELATEDNESS column holds the pass 2 values, 60 and not 40 for pair 1.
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
  // A title of blanks counts as none, so the name comes from the file, without its folders and
  // extension.
  report.firstList = {"some/where/dutch.txt", "  "};
  report.secondList = {"english", ""};
  std::string out;
  appendEdictor(out, report, nullptr);
  EXPECT_EQ(readTsvRows(out)[1][1], "dutch");
  EXPECT_EQ(readTsvRows(out)[2][1], "english");
  // Both files now come down to "dutch". Under one name the two lists would merge into a single
  // doculect, so each gets a number.
  report.secondList = {"other/dutch.list", ""};
  // appendEdictor adds to what is there, and without this the rows read below would still be those
  // of the first call.
  out.clear();
  appendEdictor(out, report, nullptr);
  EXPECT_EQ(readTsvRows(out)[1][1], "dutch (1)");
  EXPECT_EQ(readTsvRows(out)[2][1], "dutch (2)");
}

TEST(ReportHtml, HeatmapLettersGoMostFrequentFirstAndAtMostForty) {
  PassTable table;
  // The totals are indexed by the letter's code, so 200 entries have room for 'z' and for the
  // codes from 128 used further down.
  table.rowTotals.assign(200, 0);
  table.columnTotals.assign(200, 0);
  table.rowTotals['b'] = 5;
  table.rowTotals['a'] = 5;
  table.rowTotals['z'] = 9;
  table.columnTotals['q'] = 1;
  // 'a' and 'b' both have 5, and the tie goes to the lower code. Letters with a total of 0 are
  // left out.
  EXPECT_EQ(heatmapRows(table), (std::vector<int>{'z', 'a', 'b'}));
  EXPECT_EQ(heatmapColumns(table), (std::vector<int>{'q'}));
  // Adds 72 letters with totals from 172 down to 101, all above the 9 of 'z', so the limit cuts
  // within them and the three earlier letters drop out.
  for (int letter = 128; letter < 200; ++letter) table.rowTotals[letter] = 300 - letter;
  const std::vector<int> rows = heatmapRows(table);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(heatmapLetterLimit));
  EXPECT_EQ(rows.front(), 128);
  EXPECT_EQ(rows.back(), 128 + heatmapLetterLimit - 1);
}

TEST(ReportHtml, StrongestCorrespondencesByScoreThenCountNamedInWords) {
  ReportData report = threePairs();
  report.tables[1].letterPairs = {
      {'a', 'b', 1, 50}, {'t', 'z', 31, 97}, {report.gapLetterIndex, 'e', 54, 97}, {'o', 'u', 2, 98}};
  // The score decides first, so 98 leads with a count of just 2. The two entries at 97 are ordered
  // by count, 54 before 31, and the score of 50 falls outside the three asked for.
  const auto strongest = strongestCorrespondences(report.tables[1], 3);
  ASSERT_EQ(strongest.size(), 3u);
  EXPECT_EQ(describeCorrespondence(report, strongest[0]), "o ~ u  score 98, 2 times");
  EXPECT_EQ(describeCorrespondence(report, strongest[1]), "(gap) ~ e  score 97, 54 times");
  EXPECT_EQ(describeCorrespondence(report, strongest[2]), "t ~ z  score 97, 31 times");
  EXPECT_EQ(describeCorrespondence(report, report.tables[1].letterPairs[0]),
            "a ~ b  score 50, 1 time");
}

TEST(ReportHtml, HistogramBinsTenthsOfTheScaleWithTheEndsIncluded) {
  std::vector<PairResult> pairs;
  // Chosen at the edges of the bins, which are 10 wide and start at -100: -91 is still in bin 0
  // and -90 opens bin 1. By the same step 100 would land in a bin 20 that does not exist, so it is
  // counted in the last one, 19.
  const std::vector<int> values = {-100, -91, -90, -1, 0, 9, 10, 99, 100};
  for (std::size_t i = 0; i < values.size(); ++i)
    pairs.push_back(pairOf(static_cast<int>(i) + 1, "a", "b", {values[i], "a-", "-b"},
                           {0, "a-", "-b"}));
  const std::vector<int> bins = relatednessHistogram(reportOf(pairs), 0);
  std::vector<int> expected(histogramBins, 0);
  expected[0] = 2;   // -100, -91
  expected[1] = 1;   // -90
  expected[9] = 1;   // -1
  expected[10] = 2;  // 0, 9
  expected[11] = 1;  // 10
  expected[19] = 2;  // 99, 100
  EXPECT_EQ(bins, expected);
}

TEST(ReportHtml, NothingFromTheListsLeavesItsTextOrCarriesMarkup) {
  // The 12 dashes match the 12 characters of "</script><b>", so both aligned texts are 14 columns
  // long.
  const PassSpec apart{-100, "</script><b>--", std::string(12, '-') + "&x"};
  ReportData report = reportOf({pairOf(1, "</script><b>", "&x", apart, apart)});
  report.firstList.title = "<i>Title</i>";
  report.firstList.fileName = "a\xff.txt";  // no UTF-8
  std::string page;
  appendHtmlReport(page, report, nullptr);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  // A third one would mean that the word from the list had closed the script element early.
  EXPECT_EQ(occurrences(page, "</script>"), 2) << "the pair data and the script end once each";
  EXPECT_NE(page.find("&lt;i&gt;Title&lt;/i&gt;"), std::string::npos);
  EXPECT_NE(page.find("a\xC2\xA0.txt"), std::string::npos) << "byte 255 as code page 437 shows it";
  EXPECT_EQ(page.find("http"), std::string::npos);
}

}  // namespace
}  // namespace varlune::testing
