// The page of `varlune-cldf report` opened in a real browser: headless
// Chromium loads it with its script, and the DOM it leaves holds every part
// of the dataset: the tree with one leaf per language and the support of its
// inner branches, the heatmap of every two languages, a row per word in the
// cognate sets, and the filter that the address asks for. Without Chromium
// these tests are skipped, saying so, unless VARLUNE_REQUIRE_CHROMIUM=1 asks
// for it (as CI does).
#include <gtest/gtest.h>

#include <filesystem>

#include "support/field_programs.h"
#include "support/temp_files.h"
#include "tool_process.h"

namespace varlune {
namespace {

using testing::ProcessOutcome;
using testing::TempDirectory;

int occurrences(const std::string& text, const std::string& needle) {
  int count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
  return count;
}

// The text of the element with the id, up to the next tag.
std::string elementText(const std::string& dom, const std::string& id) {
  const std::size_t at = dom.find("id=\"" + id + "\"");
  if (at == std::string::npos) return "<missing " + id + ">";
  const std::size_t start = dom.find('>', at) + 1;
  return dom.substr(start, dom.find('<', start) - start);
}

// The sum of an attribute's whole numbers over the elements that carry it.
int attributeSum(const std::string& dom, const std::string& attribute) {
  int sum = 0;
  const std::string opening = attribute + "=\"";
  for (std::size_t at = dom.find(opening); at != std::string::npos; at = dom.find(opening, at + 1))
    sum += std::stoi(dom.substr(at + opening.size()));
  return sum;
}

struct PageCase {
  std::string dataset;
  int languages;
  int concepts;
  int words;
};

TEST(DatasetPageInBrowser, EveryPartOfLeeainuAndKessler) {
  const std::string chromium = testing::findChromium();
  if (chromium.empty()) {
    if (testing::chromiumRequired()) FAIL() << "VARLUNE_REQUIRE_CHROMIUM=1 but no chromium on PATH";
    GTEST_SKIP() << "Chromium is not installed (Debian package chromium): the browser test is skipped";
  }
  const std::string data = std::string(VARLUNE_SOURCE_DIR) + "/tests/data/";
  for (const PageCase& test : {PageCase{data + "leeainu", 3, 199, 590}, PageCase{data + "kessler", 8, 200, 1600}}) {
    SCOPED_TRACE(test.dataset);
    const TempDirectory scratch;
    const std::string page = (scratch.path / "page.html").string();
    const ProcessOutcome made =
        testing::runCldfTool({"report", test.dataset, "--bootstrap", "20", "--output", page}, VARLUNE_SOURCE_DIR);
    ASSERT_EQ(made.exitCode, 0) << made.standardError;
    const std::string source = testing::fileText(page);
    EXPECT_EQ(source.find("http"), std::string::npos) << "the page asks for something from elsewhere";
    const ProcessOutcome opened = testing::runChromium(chromium, page, {"--dump-dom"});
    ASSERT_EQ(opened.exitCode, 0) << opened.standardError;
    const std::string& dom = opened.standardOutput;
    EXPECT_EQ(elementText(dom, "language-count"), std::to_string(test.languages));
    EXPECT_EQ(elementText(dom, "concept-count"), std::to_string(test.concepts));
    EXPECT_EQ(elementText(dom, "word-count"), std::to_string(test.words));
    EXPECT_EQ(occurrences(dom, "<text class=\"leaf\""), test.languages);
    // An unrooted tree of n leaves has n - 3 inner branches, each supported.
    EXPECT_EQ(occurrences(dom, "<text class=\"support\""), test.languages - 3);
    EXPECT_EQ(occurrences(dom, "<rect class=\"cell\""), test.languages * test.languages);
    EXPECT_EQ(occurrences(dom, "<details class=\"concept\""), test.concepts);
    EXPECT_EQ(occurrences(dom, "<tr class=\"word"), test.words);
    EXPECT_EQ(occurrences(dom, "<tr class=\"word disagree\""), attributeSum(dom, "data-disagreements"));
    EXPECT_NE(elementText(dom, "bcubed").find("B-cubed precision"), std::string::npos);
    EXPECT_EQ(occurrences(dom, " hidden=\"\""), 0);
    // Filtered by the address: only the concepts with a word against the experts show.
    const ProcessOutcome filtered = testing::runChromium(chromium, page, {"--dump-dom"}, "disagreeing");
    ASSERT_EQ(filtered.exitCode, 0) << filtered.standardError;
    const int agreeing = occurrences(dom, "data-disagreements=\"0\"><summary>");
    EXPECT_GT(agreeing, 0);
    EXPECT_EQ(occurrences(filtered.standardOutput, "data-disagreements=\"0\" hidden=\"\"><summary>"), agreeing);
    EXPECT_EQ(occurrences(filtered.standardOutput, " hidden=\"\""), agreeing);
  }
}

}  // namespace
}  // namespace varlune
