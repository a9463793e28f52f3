// The HTML report opened in a real browser: headless Chromium runs the
// page's script, and the DOM it leaves is checked against the TSV of the
// same lists. Without Chromium these tests are skipped, saying so, unless
// VARLUNE_REQUIRE_CHROMIUM=1 asks for it (as CI does); then they fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "e2e/scale_lists.h"
#include "support/temp_files.h"
#include "support/report_test_support.h"

namespace varlune::testing {
namespace {

// The tests run the report program on word lists, let headless Chromium draw the resulting page,
// and compare the dumped DOM with the TSV that the same program writes for the same lists.
// writePage produces both outputs, openedDom returns the DOM, and small string searches pull ids,
// attributes and pair rows out of it for expectDrawnAsInTsv. Sort order, page and view are chosen
// through the address fragment, so nothing has to be clicked. Agreement is what gets tested here,
// not whether the scores themselves are right. The screenshot test stands apart and checks just
// the picture file.
constexpr int pageOfPairs = 100;
// The page's limits are repeated here as plain numbers, so a change to either in the page has to
// be made here too.
constexpr int heatmapLetterLimit = 40;
// Columns of the pair TSV.
constexpr std::size_t pairColumn = 0;
constexpr std::size_t passColumn = 1;
// Columns 2 and 3, the forms of the two words, are read by bare index where the experts' table is
// put together.
constexpr std::size_t relatednessColumn = 4;
constexpr std::size_t verdictColumn = 5;
constexpr std::size_t firstAlignedColumn = 7;
constexpr std::size_t secondAlignedColumn = 8;

// A macro, because FAIL and GTEST_SKIP return from the function they stand in: inside a helper
// they would leave the helper and the test would run on. It also declares the variable named by
// its argument, so it belongs at the top level of the test body, before the first use of Chromium.
#define CHROMIUM_OR_SKIP(chromium)                                                        \
  const std::string chromium = findChromium();                                            \
  if (chromium.empty()) {                                                                 \
    if (chromiumRequired()) FAIL() << "VARLUNE_REQUIRE_CHROMIUM=1 but no chromium on PATH"; \
    GTEST_SKIP() << "Chromium is not installed (Debian package chromium): the browser "   \
                    "test is skipped";                                                    \
  }

using Rows = std::vector<std::vector<std::string>>;

// ---- Reading the serialized DOM: plain searches, no HTML parser needed for
// the page's own regular markup.

std::string unescapeHtml(const std::string& text) {
  // The non-breaking space becomes an ordinary one, so expected texts can be written with plain
  // spaces.
  static const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "},
      {"&amp;", "&"}};
  std::string plain;
  // One pass from left to right, and what was replaced is not looked at again: "&amp;lt;" becomes
  // "&lt;" and not "<". The loop header has no step because an entity moves i by its own length
  // and a plain character by one.
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [entity, character] : entities) {
      if (text.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
        plain += character;
        i += std::char_traits<char>::length(entity);
        replaced = true;
        break;
      }
    }
    if (!replaced) plain += text[i++];
  }
  return plain;
}

// The text between the end of the tag that holds `id="ID"` and the next tag.
std::string elementText(const std::string& dom, const std::string& id) {
  const std::size_t at = dom.find("id=\"" + id + "\"");
  // The marker lands in the failure message, so a comparison names the id that was not found
  // instead of showing an empty text.
  if (at == std::string::npos) return "<missing " + id + ">";
  const std::size_t start = dom.find('>', at) + 1;
  return unescapeHtml(dom.substr(start, dom.find('<', start) - start));
}

// The opening tag of the element with the id, attributes included.
std::string openingTag(const std::string& dom, const std::string& id) {
  const std::size_t at = dom.find("id=\"" + id + "\"");
  if (at == std::string::npos) return "";
  // Searching backwards for the bracket lets the id stand anywhere among the attributes.
  const std::size_t start = dom.rfind('<', at);
  return dom.substr(start, dom.find('>', at) - start + 1);
}

std::string attributeOf(const std::string& tag, const std::string& name) {
  // The leading space keeps a name from matching the tail of a longer one: "rows" does not find
  // data-rows.
  const std::string opening = " " + name + "=\"";
  const std::size_t at = tag.find(opening);
  if (at == std::string::npos) return "";
  const std::size_t start = at + opening.size();
  return tag.substr(start, tag.find('"', start) - start);
}

// A missing or empty attribute gives -1, which no count or pair number can equal, so the caller's
// comparison fails; std::stoi would throw on an empty string.
int attributeNumber(const std::string& tag, const std::string& name) {
  const std::string value = attributeOf(tag, name);
  return value.empty() ? -1 : std::stoi(value);
}

// From the element with the id to its closing tag (which must not nest).
std::string elementBody(const std::string& dom, const std::string& id, const std::string& tag) {
  const std::size_t at = dom.find("id=\"" + id + "\"");
  if (at == std::string::npos) return "";
  // The result starts at the id attribute and not at the tag's bracket, so the element's remaining
  // attributes are part of it. A missing id gives an empty string above, in which later counts
  // come out as 0.
  return dom.substr(at, dom.find("</" + tag + ">", at) - at);
}

// The texts of the elements `<tag ...>text</tag>` in `html`, in order.
std::vector<std::string> elementTexts(const std::string& html, const std::string& tag) {
  std::vector<std::string> texts;
  const std::string opening = "<" + tag;
  const std::string closing = "</" + tag + ">";
  for (std::size_t at = html.find(opening); at != std::string::npos;
       at = html.find(opening, at + 1)) {
    // The opening is a mere prefix: a search for "li" also hits "<line", and the character after
    // it tells them apart.
    const char after = html[at + opening.size()];
    if (after != '>' && after != ' ') continue;
    const std::size_t start = html.find('>', at) + 1;
    texts.push_back(unescapeHtml(html.substr(start, html.find(closing, start) - start)));
  }
  return texts;
}

// Gives the form of the TSV's aligned columns, such as "a b -", so that drawn cells and TSV text
// compare as whole strings.
std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
  return text;
}

// One row of the pair table as the script drew it.
struct DrawnPair {
  int pair = 0;
  // Index 0 is pass 1 and index 1 is pass 2, while the page's data-pass and the TSV count passes
  // from 1.
  int relatedness[2] = {0, 0};
  std::string verdictClass[2];
  std::string aligned[2][2];  // [pass][side]: the letters, "-" for a gap
  int matchedMarked[2][2] = {{0, 0}, {0, 0}};  // [pass][side]: cells marked as matched
};

// The two rows of letters of the alignment table of one pass.
void readDrawnAlignment(const std::string& row, int pass, DrawnPair& drawn) {
  const std::size_t cell = row.find("data-pass=\"" + std::to_string(pass) + "\"");
  // A failed assertion leaves just this function. The caller goes on, and the row keeps its empty
  // texts, which then differ from the TSV.
  ASSERT_NE(cell, std::string::npos);
  // The first two table rows after the marker are taken as the first and the second word, in that
  // order.
  std::size_t at = row.find("<tr>", cell);
  for (int side = 0; side < 2; ++side) {
    const std::size_t end = row.find("</tr>", at);
    const std::string cells = row.substr(at, end - at);
    drawn.aligned[pass - 1][side] = joined(elementTexts(cells, "td"));
    drawn.matchedMarked[pass - 1][side] = occurrences(cells, "<td class=\"m\">");
    at = row.find("<tr>", end);
  }
}

// Cuts the DOM at the start of each pair row. A row cannot be ended at its first "</tr>", since
// the alignment tables inside it have rows of their own, so it runs to the next pair row or to the
// pager.
std::vector<DrawnPair> drawnPairs(const std::string& dom) {
  std::vector<DrawnPair> pairs;
  const std::string rowStart = "<tr class=\"pair-row\"";
  // The alignments are tables of their own, so the pair table ends where the
  // pager below it begins.
  const std::size_t tableEnd = dom.find("<div class=\"pager\"", dom.find("id=\"pair-rows\""));
  for (std::size_t at = dom.find(rowStart); at != std::string::npos && at < tableEnd;) {
    const std::size_t next = dom.find(rowStart, at + 1);
    // For the last row `next` is npos, and the smaller tableEnd ends it; without that the rest of
    // the page would count as part of the row.
    const std::string row = dom.substr(at, std::min(next, tableEnd) - at);
    DrawnPair drawn;
    drawn.pair = attributeNumber(row.substr(0, row.find('>')), "data-pair");
    std::size_t cell = 0;
    for (int pass = 0; pass < 2; ++pass) {
      // Starting one past the previous hit makes the second round find the second pass's cell, so
      // the cells must stand in pass order. If one is missing, the defaults stay and the
      // comparison with the TSV has to show it.
      cell = row.find("data-relatedness=\"", cell + 1);
      if (cell == std::string::npos) break;
      const std::size_t tagStart = row.rfind('<', cell);
      const std::string tag = row.substr(tagStart, row.find('>', cell) - tagStart + 1);
      drawn.relatedness[pass] = std::stoi(attributeOf(tag, "data-relatedness"));
      drawn.verdictClass[pass] = attributeOf(tag, "class");
      readDrawnAlignment(row, pass + 1, drawn);
    }
    pairs.push_back(drawn);
    at = next;
  }
  return pairs;
}

// The result is compared with the cell's whole class attribute, so one more class on the cell
// would fail the tests. Any verdict text other than the two named here maps to the unsure class.
std::string verdictClassOf(const std::string& verdict) {
  if (verdict == "related") return "rel v-related";
  if (verdict == "not related") return "rel v-not";
  return "rel v-unsure";
}

// ---- The page and the TSV of the same lists.

// The pair TSV's row of pair `pair`, pass `pass`.
const std::vector<std::string>& tsvRow(const Rows& rows, int pair, int pass) {
  // Row 0 is the header and each pair takes two rows, pass 1 before pass 2: pair 1, pass 1 is row
  // 1, and pair 3, pass 2 is row 2 * 2 + 2 = 6. Both numbers count from 1, and the pair must be in
  // the TSV.
  return rows[2 * static_cast<std::size_t>(pair - 1) + static_cast<std::size_t>(pass)];
}

// Positions where both sides hold a letter: "a b -" against "c - d" has one.
int matchedPositions(const std::string& first, const std::string& second) {
  // Letters are separated by spaces, so a letter of several bytes still counts as one token.
  // Counting stops at the end of the shorter side.
  std::istringstream firstTokens(first);
  std::istringstream secondTokens(second);
  std::string a;
  std::string b;
  int matched = 0;
  while (firstTokens >> a && secondTokens >> b) matched += a != "-" && b != "-";
  return matched;
}

void expectDrawnAsInTsv(const DrawnPair& drawn, const Rows& pairRows) {
  SCOPED_TRACE("pair " + std::to_string(drawn.pair));
  for (int pass = 1; pass <= 2; ++pass) {
    const auto& row = tsvRow(pairRows, drawn.pair, pass);
    EXPECT_EQ(std::to_string(drawn.relatedness[pass - 1]), row[relatednessColumn]);
    EXPECT_EQ(drawn.verdictClass[pass - 1], verdictClassOf(row[verdictColumn]));
    EXPECT_EQ(drawn.aligned[pass - 1][0], row[firstAlignedColumn]) << "pass " << pass;
    EXPECT_EQ(drawn.aligned[pass - 1][1], row[secondAlignedColumn]) << "pass " << pass;
    // A matched position marks one cell in the upper row and one in the lower, so the same number
    // is expected for both sides.
    const int matched = matchedPositions(row[firstAlignedColumn], row[secondAlignedColumn]);
    EXPECT_EQ(drawn.matchedMarked[pass - 1][0], matched) << "pass " << pass;
    EXPECT_EQ(drawn.matchedMarked[pass - 1][1], matched) << "pass " << pass;
  }
}

struct VerdictCounts {
  int related = 0;
  int unsure = 0;
  int notRelated = 0;
};

VerdictCounts countsOf(const Rows& rows, const std::string& pass) {
  VerdictCounts counts;
  // Starts at 1 to pass over the header. The comparisons below add 0 or 1, so a verdict with any
  // other text is counted nowhere.
  for (std::size_t r = 1; r < rows.size(); ++r) {
    if (rows[r][passColumn] != pass) continue;
    counts.related += rows[r][verdictColumn] == "related";
    counts.unsure += rows[r][verdictColumn] == "unsure";
    counts.notRelated += rows[r][verdictColumn] == "not related";
  }
  return counts;
}

// "a ~ b" -> "score S, N times" of one pass of the table TSV, with the gap
// named as the page names it.
std::map<std::string, std::string> tableEntries(const Rows& table, const std::string& pass) {
  auto name = [](const std::string& letter) { return letter == "-" ? "(gap)" : letter; };
  std::map<std::string, std::string> entries;
  for (std::size_t r = 1; r < table.size(); ++r) {
    if (table[r][0] != pass) continue;
    // The table's columns are pass, first letter, second letter, count and score, and the text
    // turns the last two around: the row 1, o, u, 2, 98 becomes "o ~ u" with "score 98, 2 times".
    entries[name(table[r][1]) + " ~ " + name(table[r][2])] =
        "score " + table[r][4] + ", " + table[r][3] + (table[r][3] == "1" ? " time" : " times");
  }
  return entries;
}

// `side` is the column to read, 1 for the first list's letters and 2 for the second's. The gap's
// "-" counts as a letter here.
int lettersOf(const Rows& table, const std::string& pass, std::size_t side) {
  std::set<std::string> letters;
  for (std::size_t r = 1; r < table.size(); ++r)
    if (table[r][0] == pass) letters.insert(table[r][side]);
  return static_cast<int>(letters.size());
}

// The page is a path inside the scratch directory, so the two are kept together for as long as a
// test needs them. Both row sets still have their header as row 0.
struct PageUnderTest {
  TempDirectory scratch;
  std::string page;
  Rows pairRows;
  Rows tableRows;
};

// Fills a parameter instead of returning a value because ASSERT_EQ can be used only in functions
// returning void. On failure it leaves this function but not the calling test.
void writePage(const std::vector<std::string>& lists, PageUnderTest& test) {
  test.page = (test.scratch.path / "report.html").string();
  const std::string table = (test.scratch.path / "table.tsv").string();
  std::vector<std::string> html = lists;
  html.insert(html.end(), {"--format", "html", "--output", test.page});
  const ProcessOutcome written = runReport(html);
  ASSERT_EQ(written.exitCode, 0) << written.standardError;
  std::vector<std::string> tsv = lists;
  tsv.insert(tsv.end(), {"--table", table});
  // With no format named, the pair TSV comes on standard output, while the letter table goes to
  // its own file; one run thus gives both references.
  const ProcessOutcome pairs = runReport(tsv);
  ASSERT_EQ(pairs.exitCode, 0) << pairs.standardError;
  test.pairRows = readTsvRows(pairs.standardOutput);
  test.tableRows = readTsvRows(fileText(table));
}

std::string openedDom(const std::string& chromium, const PageUnderTest& test,
                      const std::string& fragment = "") {
  const ProcessOutcome opened = runChromium(chromium, test.page, {"--dump-dom"}, fragment);
  EXPECT_EQ(opened.exitCode, 0) << opened.standardError;
  // Checked here so that a script that stopped early is reported as such, along with Chromium's
  // own messages, before the detailed comparisons fail. EXPECT is used since this function returns
  // a value.
  EXPECT_NE(opened.standardOutput.find("<tr class=\"pair-row\""), std::string::npos)
      << "the script drew no pair: " << opened.standardError;
  return opened.standardOutput;
}

// The pair numbers in the page's order for a sort by the relatedness of a pass.
std::vector<int> sortedByRelatedness(const Rows& pairRows, int pass, bool descending) {
  std::vector<std::pair<int, int>> keyed;  // relatedness, pair
  for (std::size_t r = 1; r < pairRows.size(); ++r)
    if (pairRows[r][passColumn] == std::to_string(pass))
      keyed.push_back({std::stoi(pairRows[r][relatednessColumn]),
                       std::stoi(pairRows[r][pairColumn])});
  std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return descending ? a.first > b.first : a.first < b.first;
    // Equal relatedness is ordered by rising pair number in both directions: pairs 3 and 7 with
    // the same value stay 3, 7 in a descending sort too. The page's script has to break ties the
    // same way.
    return a.second < b.second;
  });
  std::vector<int> order;
  for (const auto& entry : keyed) order.push_back(entry.second);
  return order;
}

std::vector<int> pairNumbersOf(const std::vector<DrawnPair>& drawn) {
  std::vector<int> numbers;
  for (const DrawnPair& pair : drawn) numbers.push_back(pair.pair);
  return numbers;
}

TEST(ReportHtmlInBrowser, SummaryHeatmapsAndPairRowsAgreeWithTheTsv) {
  CHROMIUM_OR_SKIP(chromium);
  PageUnderTest test;
  writePage({examplePath("dutch.txt"), examplePath("english.txt")}, test);
  const std::string dom = openedDom(chromium, test);
  EXPECT_EQ(elementText(dom, "pair-count"), "100");
  // No minimum match is given on the command line, so this is the program's default.
  EXPECT_EQ(elementText(dom, "minimum-match"), "50");
  for (const std::string pass : {"1", "2"}) {
    SCOPED_TRACE("pass " + pass);
    const VerdictCounts counts = countsOf(test.pairRows, pass);
    EXPECT_EQ(elementText(dom, "pass" + pass + "-related"), std::to_string(counts.related));
    EXPECT_EQ(elementText(dom, "pass" + pass + "-unsure"), std::to_string(counts.unsure));
    EXPECT_EQ(elementText(dom, "pass" + pass + "-not-related"), std::to_string(counts.notRelated));

    const std::string heatmapTag = openingTag(dom, "heatmap-" + pass);
    const int rows = attributeNumber(heatmapTag, "data-rows");
    const int columns = attributeNumber(heatmapTag, "data-columns");
    EXPECT_EQ(rows, std::min(heatmapLetterLimit, lettersOf(test.tableRows, pass, 1)));
    EXPECT_EQ(columns, std::min(heatmapLetterLimit, lettersOf(test.tableRows, pass, 2)));
    const std::string heatmap = elementBody(dom, "heatmap-" + pass, "svg");
    // The grid is complete: letters that never met have a cell as well, and its title is checked
    // below to say 0.
    EXPECT_EQ(occurrences(heatmap, "class=\"cell\""), rows * columns);
    // Every cell of letters that met tells the table's count and score on hover.
    const std::map<std::string, std::string> entries = tableEntries(test.tableRows, pass);
    std::size_t cellsThatMet = 0;
    for (const std::string& title : elementTexts(heatmap, "title")) {
      // Looks for the last ": " because a letter can itself be a colon, which would put an earlier
      // one into the name.
      const std::size_t colon = title.rfind(": ");
      const auto entry = entries.find(title.substr(0, colon));
      if (entry == entries.end()) {
        EXPECT_EQ(title.substr(colon + 2), "score 0, 0 times") << title;
        continue;
      }
      ++cellsThatMet;
      EXPECT_EQ(title.substr(colon + 2), entry->second) << title;
    }
    // Every table entry must have had its cell. That can hold only while the examples have at most
    // 40 letters on a side, since a letter cut from the heatmap would leave its entries unmatched.
    EXPECT_EQ(cellsThatMet, entries.size()) << "all letters of the examples are shown";

    const std::vector<std::string> strongest =
        elementTexts(elementBody(dom, "strongest-" + pass, "ol"), "li");
    ASSERT_EQ(strongest.size(), 10u);
    for (const std::string& item : strongest) {
      // Two spaces part the names from the score; skipping them below leaves the same wording that
      // tableEntries builds.
      const std::size_t scoreAt = item.find("  score ");
      ASSERT_NE(scoreAt, std::string::npos) << item;
      const auto entry = entries.find(item.substr(0, scoreAt));
      ASSERT_NE(entry, entries.end()) << item;
      EXPECT_EQ(item.substr(scoreAt + 2), entry->second);
    }
    const std::string histogram = elementBody(dom, "histogram-" + pass, "svg");
    // Empty bins must have a bar too, so the number does not depend on the data.
    EXPECT_EQ(occurrences(histogram, "class=\"bar\""), 20);
    int pairsInBars = 0;
    for (std::size_t at = histogram.find("data-count=\""); at != std::string::npos;
         at = histogram.find("data-count=\"", at + 1))
      pairsInBars += std::stoi(histogram.substr(at + 12));
    EXPECT_EQ(pairsInBars, 100);
  }
  // The script drew the first page of pairs, in pair order, each as the TSV has it.
  const std::vector<DrawnPair> drawn = drawnPairs(dom);
  ASSERT_EQ(drawn.size(), static_cast<std::size_t>(pageOfPairs));
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].pair, static_cast<int>(i) + 1);
    expectDrawnAsInTsv(drawn[i], test.pairRows);
  }
}

TEST(ReportHtmlInBrowser, PairsSortByRelatednessAndNumberAPageAtATime) {
  CHROMIUM_OR_SKIP(chromium);
  TempDirectory lists;
  std::string first = "Many\r\n250\r\n";
  std::string second = "Many more\r\n250\r\n";
  for (int k = 1; k <= 250; ++k) {
    first += "ta" + std::to_string(k) + "x\r\n";
    // The numbers run apart from those of the first list: pair 1 sets ta1x against za7, and pair
    // 143 sets ta143x against za1, as 1001 % 1000 is 1.
    second += "za" + std::to_string(k * 7 % 1000) + "\r\n";
  }
  PageUnderTest test;
  writePage({lists.write("a.txt", first), lists.write("b.txt", second)}, test);

  const std::string opened = openedDom(chromium, test);
  const std::vector<DrawnPair> firstPage = drawnPairs(opened);
  ASSERT_EQ(firstPage.size(), static_cast<std::size_t>(pageOfPairs));
  EXPECT_EQ(firstPage.front().pair, 1);
  EXPECT_EQ(firstPage.back().pair, pageOfPairs);
  // 250 pairs at 100 a page make two full pages and a third with 50.
  EXPECT_NE(opened.find(" of 3 (pairs 1–100 of 250"), std::string::npos);

  struct SortedView {
    std::string fragment;
    int pass;
    bool descending;
    int page;
  };
  for (const SortedView& view : {SortedView{"sort=pass2&order=down&page=1", 2, true, 1},
                                 SortedView{"sort=pass1&order=up&page=3", 1, false, 3}}) {
    SCOPED_TRACE(view.fragment);
    const std::vector<DrawnPair> drawn = drawnPairs(openedDom(chromium, test, view.fragment));
    const std::vector<int> order = sortedByRelatedness(test.pairRows, view.pass, view.descending);
    // Page 3 begins at index 200 and would end at 300, so the end is cut to the 250 pairs there
    // are.
    const std::size_t begin = static_cast<std::size_t>(view.page - 1) * pageOfPairs;
    const std::size_t end = std::min(order.size(), begin + pageOfPairs);
    EXPECT_EQ(pairNumbersOf(drawn), std::vector<int>(order.begin() + static_cast<long>(begin),
                                                     order.begin() + static_cast<long>(end)));
    // Rows are looked up by their own pair number, which shows that a row's words and verdicts
    // moved together with its number in the sort.
    for (const DrawnPair& pair : drawn) expectDrawnAsInTsv(pair, test.pairRows);
  }
  const std::vector<DrawnPair> byNumberDown =
      drawnPairs(openedDom(chromium, test, "sort=pair&order=down&page=1"));
  ASSERT_FALSE(byNumberDown.empty());
  EXPECT_EQ(byNumberDown.front().pair, 250);
  EXPECT_EQ(byNumberDown.back().pair, 151);

  // The file as written is searched, not the DOM, so this covers the page before its script has
  // changed anything.
  const std::string source = fileText(test.page);
  EXPECT_EQ(source.find("http:"), std::string::npos) << "the page needs nothing from elsewhere";
  EXPECT_EQ(source.find("https:"), std::string::npos);
  EXPECT_EQ(source.find(" src="), std::string::npos);
}

TEST(ReportHtmlInBrowser, TheLargestListsOpenOnAPageOfPairs) {
  CHROMIUM_OR_SKIP(chromium);
  TempDirectory lists;
  const RelatedListTexts texts = relatedListTexts();
  PageUnderTest test;
  writePage({lists.write("first.txt", texts.first), lists.write("second.txt", texts.second)},
            test);
  const std::string dom = openedDom(chromium, test);
  EXPECT_EQ(elementText(dom, "pair-count"), std::to_string(scaleWordCount));
  // 32767 pairs fill 327 pages and leave 67 for page 328, the number expected of the last page
  // below.
  EXPECT_NE(dom.find(" of 328 (pairs 1–100 of 32767"), std::string::npos);
  EXPECT_EQ(drawnPairs(dom).size(), static_cast<std::size_t>(pageOfPairs));
  const std::vector<DrawnPair> lastPage =
      drawnPairs(openedDom(chromium, test, "sort=pair&order=up&page=328"));
  ASSERT_EQ(lastPage.size(), 67u);
  EXPECT_EQ(lastPage.back().pair, scaleWordCount);
  for (const DrawnPair& pair : lastPage) expectDrawnAsInTsv(pair, test.pairRows);
}

TEST(ReportHtmlInBrowser, WordsThatLookLikeMarkupStayText) {
  CHROMIUM_OR_SKIP(chromium);
  TempDirectory lists;
  PageUnderTest test;
  writePage({lists.write("a.txt", wordListText("<b>First</b>", {"<img>", "a&b", "x\"y'z"})),
             lists.write("b.txt", wordListText("Second", {"</script>", "a&c", "x'y\"z"}))},
            test);
  const std::string dom = openedDom(chromium, test);
  // The DOM dump prints script contents unescaped, so this also requires that the pair data inside
  // the script holds no literal "<img".
  EXPECT_EQ(dom.find("<img"), std::string::npos) << "a word became an element";
  EXPECT_EQ(dom.find("<b>First"), std::string::npos);
  const std::vector<DrawnPair> drawn = drawnPairs(dom);
  ASSERT_EQ(drawn.size(), 3u);
  // The words with quotes, ampersands and tags must come back from the drawn cells exactly as the
  // TSV has them.
  for (const DrawnPair& pair : drawn) expectDrawnAsInTsv(pair, test.pairRows);
  EXPECT_NE(dom.find("&lt;img&gt; / &lt;/script&gt;"), std::string::npos);
}

// The experts' view: each pair's concept and judgement beside the verdicts,
// and the pairs where a pass and the experts disagree, kept in the address.
TEST(ReportHtmlInBrowser, TheDisagreementsWithTheExpertsAreAViewOfTheirOwn) {
  CHROMIUM_OR_SKIP(chromium);
  PageUnderTest test;
  const std::vector<std::string> plain = {examplePath("dutch.txt"), examplePath("english.txt")};
  // This first run has no judgements; its rows supply the words and verdicts from which the
  // experts' table is made.
  writePage(plain, test);
  // Judgements made up by pair number, as the lists' words: every third
  // pair cognate, every third not, the rest unknown.
  std::string table = "pair\tconcept_name\tfirst_form\tsecond_form\tcognate\n";
  // Indexed by pair % 3: pair 3 is "yes", pair 1 is "no" and pair 2 is "unknown".
  const char* judgements[] = {"yes", "no", "unknown"};
  std::set<int> disagreeing;
  // Even rows are those of pass 2, one for each pair: row 2 belongs to pair 1, row 4 to pair 2.
  for (std::size_t r = 2; r < test.pairRows.size(); r += 2) {
    const int pair = std::stoi(test.pairRows[r][pairColumn]);
    const std::string judged = judgements[pair % 3];
    table += std::to_string(pair) + "\tconcept " + std::to_string(pair) + "\t" +
             test.pairRows[r][2] + "\t" + test.pairRows[r][3] + "\t" + judged + "\n";
    const bool related = test.pairRows[r][verdictColumn] == "related";
    // A verdict of unsure counts as not related here, so it disagrees with "yes" and agrees with
    // "no". A pair judged unknown never disagrees.
    if (judged != "unknown" && related != (judged == "yes")) disagreeing.insert(pair);
  }
  // With an empty set the view below would have no pairs to show and the comparison would prove
  // nothing.
  ASSERT_FALSE(disagreeing.empty());
  const std::string experts = test.scratch.write("experts.tsv", table);
  std::vector<std::string> withExperts = plain;
  // The same page file is written again, while pairRows stay from the first run, so the checks
  // below also require that judgements leave the pairs' results unchanged.
  withExperts.insert(withExperts.end(), {"--cognates", experts, "--format", "html", "-o", test.page});
  const ProcessOutcome written = runReport(withExperts);
  ASSERT_EQ(written.exitCode, 0) << written.standardError;

  const std::string all = openedDom(chromium, test);
  EXPECT_EQ(drawnPairs(all).size(), static_cast<std::size_t>(pageOfPairs));
  EXPECT_NE(all.find("<td class=\"concept\">concept 1</td>"), std::string::npos);
  EXPECT_NE(all.find("data-judgement=\"y\">cognate</td>"), std::string::npos);
  EXPECT_EQ(elementText(all, "disagreements-2"), std::to_string(disagreeing.size()));

  const std::string view = "show=disagree2&sort=pair&order=up&page=1";
  const std::string dom = openedDom(chromium, test, view);
  const std::vector<DrawnPair> drawn = drawnPairs(dom);
  // The set runs in rising pair number, which is the order asked for in the fragment. At most 67
  // of the 100 pairs are judged yes or no, so the disagreements fit on one page.
  EXPECT_EQ(pairNumbersOf(drawn), std::vector<int>(disagreeing.begin(), disagreeing.end()));
  for (const DrawnPair& pair : drawn) expectDrawnAsInTsv(pair, test.pairRows);
  EXPECT_NE(openingTag(dom, "view-disagree2").find("chosen"), std::string::npos);
}

// The picture in the README is this one, kept by
//   VARLUNE_KEEP_SCREENSHOT=$PWD/docs/report-screenshot.png ctest --test-dir build -R Screenshot
TEST(ReportHtmlInBrowser, ScreenshotOfTheExamples) {
  CHROMIUM_OR_SKIP(chromium);
  TempDirectory scratch;
  const std::string page = (scratch.path / "report.html").string();
  // Run from the source folder, so the page names the lists as a user types them.
  const ProcessOutcome written =
      runReport({"examples/dutch.txt", "examples/english.txt", "--format", "html", "--output", page},
                VARLUNE_SOURCE_DIR);
  ASSERT_EQ(written.exitCode, 0) << written.standardError;
  const std::string shot = (scratch.path / "report.png").string();
  // The window size also sets the size of the picture, and without hidden scrollbars one could
  // appear at its edge.
  const ProcessOutcome taken = runChromium(
      chromium, page, {"--hide-scrollbars", "--window-size=1280,1800", "--screenshot=" + shot});
  ASSERT_EQ(taken.exitCode, 0) << taken.standardError;
  const std::string png = fileText(shot);
  ASSERT_GT(png.size(), 20000u) << "a page with heatmaps is no blank picture";
  // The eight bytes that begin any PNG file.
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  // The variable is optional, and a relative path in it would be resolved from the test's working
  // directory, hence the $PWD in the command above. Without overwrite_existing the copy would fail
  // whenever an earlier picture is there.
  if (const char* keep = std::getenv("VARLUNE_KEEP_SCREENSHOT"); keep != nullptr)
    std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace varlune::testing
