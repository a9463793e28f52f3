// The parts of the HTML page that are computed before any script runs:
// the heatmap's letters, the strongest correspondences, the histogram, and
// text from the lists kept as text.
#include "tools/report/html_format.h"

#include <gtest/gtest.h>

#include "support/report_builder.h"
#include "support/report_test_support.h"

namespace varlune::testing {
namespace {

// Hand-made tables and pairs go straight into the functions behind the page, and the results are
// compared with values worked out by hand. Three tests check returned lists and counts; the last
// one writes a whole page into a string and searches it.
TEST(ReportHtml, HeatmapLettersGoMostFrequentFirstAndAtMostForty) {
  TableSummary table;
  table.rowTotals.assign(200, 0);
  table.columnTotals.assign(200, 0);
  table.rowTotals['b'] = 5;
  table.rowTotals['a'] = 5;
  table.rowTotals['z'] = 9;
  table.columnTotals['q'] = 1;
  // With equal totals the lower letter value comes first, so 'a' precedes 'b' though it was set
  // later. Letters with a total of 0 are left out.
  EXPECT_EQ(heatmapRows(table), (std::vector<int>{'z', 'a', 'b'}));
  EXPECT_EQ(heatmapColumns(table), (std::vector<int>{'q'}));
  // These 72 letters get totals from 172 down to 101, so they push out 'z' with its 9 and the
  // limit has to cut.
  for (int letter = 128; letter < 200; ++letter) table.rowTotals[letter] = 300 - letter;
  const std::vector<int> rows = heatmapRows(table);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(heatmapLetterLimit));
  EXPECT_EQ(rows.front(), 128);
  EXPECT_EQ(rows.back(), 128 + heatmapLetterLimit - 1);
}

TEST(ReportHtml, StrongestCorrespondencesByScoreThenCountNamedInWords) {
  ReportData report = threePairs();
  report.tables[1].letterPairs = {
      {'a', 'b', 1, 50}, {'t', 'z', 31, 97}, {gapLetter, 'e', 54, 97}, {'o', 'u', 2, 98}};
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
  const std::vector<int> values = {-100, -91, -90, -1, 0, 9, 10, 99, 100};
  for (std::size_t i = 0; i < values.size(); ++i)
    pairs.push_back(pairOf(static_cast<int>(i) + 1, "a", "b", {values[i], "a-", "-b"},
                           {0, "a-", "-b"}));
  // Bins follow (value + 100) / 10: -91 gives 0, -90 gives 1. 100 would give 20, past the end, and
  // joins 99 in bin 19. The 0 picks the first pass; the second would put all nine pairs in bin 10.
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
  // Both aligned texts are 14 characters long, with each letter opposite a gap.
  const HandPass apart{-100, "</script><b>--", std::string(12, '-') + "&x"};
  ReportData report = reportOf({pairOf(1, "</script><b>", "&x", apart, apart)});
  report.firstList.title = "<i>Title</i>";
  report.firstList.fileName = "a\xff.txt";  // no UTF-8
  std::string page;
  appendHtmlReport(page, report, nullptr);
  // This holds only while the page's own markup uses no such tags either.
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  EXPECT_EQ(occurrences(page, "</script>"), 2) << "the pair data and the script end once each";
  EXPECT_NE(page.find("&lt;i&gt;Title&lt;/i&gt;"), std::string::npos);
  EXPECT_NE(page.find("a\xC2\xA0.txt"), std::string::npos) << "byte 255 as code page 437 shows it";
  EXPECT_EQ(page.find("http"), std::string::npos);
}

}  // namespace
}  // namespace varlune::testing
