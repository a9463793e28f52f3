// A verdict model beside the program's own in the report: the model's
// columns in the TSV and the EDICTOR wordlist, its figures in the HTML page
// (read in headless Chromium where there is one), the lists' p in the
// summary, its agreement with the experts, and the refusals of its options.
#include <gtest/gtest.h>

#include <cmath>

#include "models/model.h"
#include "passes/prepared_run.h"
#include "support/temp_files.h"
#include "support/report_test_support.h"

namespace varlune::testing {
namespace {

// The permutations and the seed must stay equal to those in expectedVerdicts, or the shuffles
// behind the p-values differ and the comparisons fail.
const std::vector<std::string> calibratedArguments = {
    "--model", "calibrated", "--permutations", "40", "--seed", "3"};

// Puts the Dutch and English example lists before the options, so a test names only what it
// varies.
std::vector<std::string> withLists(const std::vector<std::string>& options) {
  std::vector<std::string> arguments = {examplePath("dutch.txt"), examplePath("english.txt")};
  arguments.insert(arguments.end(), options.begin(), options.end());
  return arguments;
}

// The model judged in process, as the tool should have judged it.
LanguagePairVerdicts expectedVerdicts(ModelKind kind) {
  // A failed preparation is only recorded here: gtest's ASSERT macros return without a value and
  // cannot stand in a function that returns one.
  PreparedRun run;
  Stop stop;
  EXPECT_TRUE(prepareRun(examplePath("dutch.txt"), examplePath("english.txt"), run, stop));
  ModelSettings settings;
  settings.model = kind;
  // The same 40 and 3 that calibratedArguments passes on the command line.
  settings.permutations = 40;
  settings.seed = 3;
  ModelWork work;
  LanguagePairVerdicts verdicts;
  judgeWordPairs(run, settings, work, verdicts);
  return verdicts;
}

TEST(ReportModel, TheTsvCarriesTheModelsVerdictAndPBesideTheProgramsOwn) {
  // The run without a model is the reference for the cells that the model must leave unchanged.
  const ProcessOutcome plain = runReport(withLists({}));
  const ProcessOutcome outcome = runReport(withLists(calibratedArguments));
  ASSERT_EQ(outcome.exitCode, 0) << outcome.standardError;
  const std::vector<std::vector<std::string>> rows = readTsvRows(outcome.standardOutput);
  const std::vector<std::vector<std::string>> plainRows = readTsvRows(plain.standardOutput);
  ASSERT_EQ(rows.size(), plainRows.size());
  const std::vector<std::string> modelColumns = {"calibrated similarity", "calibrated verdict",
                                                 "calibrated p"};
  // The model's columns come last, after the nine of the plain table, so they are cells 9 to 11
  // below.
  EXPECT_EQ(std::vector<std::string>(rows[0].end() - 3, rows[0].end()), modelColumns);
  const LanguagePairVerdicts expected = expectedVerdicts(ModelKind::calibrated);
  for (std::size_t row = 1; row < rows.size(); ++row) {
    // The program's own cells as they are without a model.
    ASSERT_EQ(rows[row].size(), plainRows[row].size() + 3);
    // The plain row must be the exact beginning of the longer row; the size check above keeps the
    // comparison within it.
    EXPECT_TRUE(std::equal(plainRows[row].begin(), plainRows[row].end(), rows[row].begin()));
    // The TSV counts pairs from 1 and the vector from 0, so pair 1 is read from pairs[0]. Both
    // pass rows of a pair are held against this one verdict, since the model judges a pair once
    // and not per pass.
    const WordPairVerdict& verdict = expected.pairs[std::stoul(rows[row][0]) - 1];
    // The cast drops the fraction, so a similarity of 71.9 is expected as "71" and not as "72".
    EXPECT_EQ(rows[row][9], std::to_string(static_cast<int>(verdict.similarity)));
    EXPECT_EQ(rows[row][10], verdict.related ? "related" : "not related");
    // The tolerance is relative, as wide as rounding to four significant digits can need: for a p
    // of 0.02439 it is about 0.000012. A fixed tolerance would be too loose for small p-values.
    EXPECT_NEAR(std::stod(rows[row][11]), verdict.pValue, 5e-4 * verdict.pValue);
  }
  // 0.02439 is 1/41, the smallest value of (hits + 1) / (shuffles + 1) with 40 shuffles: no
  // shuffled pairing did as well as the real one.
  EXPECT_EQ(outcome.standardError,
            "varlune-report: calibrated: " + std::to_string(expected.relatedCount) +
                " of 100 word pairs judged related; the lists' p by Kessler's test over 40 "
                "shuffled pairings 0.02439\n");
}

// The experts' table of the two example lists, as varlune-cldf lists writes
// one: each pair's two words, a few judged.
std::string expertsTable() {
  const std::vector<std::string> first = textLines(fileText(examplePath("dutch.txt")));
  const std::vector<std::string> second = textLines(fileText(examplePath("english.txt")));
  std::string table = "pair\tfirst_form\tsecond_form\tcognate\n";
  for (std::size_t pair = 1; pair + 1 < first.size(); ++pair) {
    // Pairs 2, 47 and 75 are cognate, 1 and 4 are not, and the others are unknown. Both judgements
    // must occur, because the ROC AUC compares cognate pairs with other pairs.
    const std::string judged = pair == 47 || pair == 75 || pair == 2 ? "yes"
                               : pair == 1 || pair == 4               ? "no"
                                                                      : "unknown";
    std::string firstWord = first[pair + 1];
    std::string secondWord = second[pair + 1];
    for (std::string* word : {&firstWord, &secondWord}) {
      // The example lists may end their lines in CR LF; a CR left on the word would land inside a
      // table cell and make the word differ from the list's.
      if (!word->empty() && word->back() == '\r') word->pop_back();
    }
    table += std::to_string(pair) + "\t" + firstWord + "\t" + secondWord + "\t" + judged + "\n";
  }
  return table;
}

TEST(ReportModel, EdictorAndHtmlCarryTheModelToo) {
  TempDirectory scratch;
  const std::string cognates = scratch.write("experts.tsv", expertsTable());
  // The format's value must stay at index 5, where it is replaced by "html" further down.
  std::vector<std::string> options = {"--model", "sounds", "--permutations", "40",
                                      "--format", "edictor", "--cognates", cognates};
  const ProcessOutcome edictor = runReport(withLists(options));
  ASSERT_EQ(edictor.exitCode, 0) << edictor.standardError;
  const std::vector<std::vector<std::string>> rows = readTsvRows(edictor.standardOutput);
  const std::vector<std::string> columns = {"SOUNDS_SIMILARITY", "SOUNDS_VERDICT", "SOUNDS_P",
                                            "SOUNDS_Q"};
  EXPECT_EQ(std::vector<std::string>(rows[0].end() - 4, rows[0].end()), columns);
  // One header and two words for each of the 100 pairs.
  ASSERT_EQ(rows.size(), 201u);
  // Both words of a pair carry the pair's figures.
  EXPECT_EQ(std::vector<std::string>(rows[1].end() - 4, rows[1].end()),
            std::vector<std::string>(rows[2].end() - 4, rows[2].end()));
  // The lists' p, then the model's agreement with the experts after the passes'.
  const std::vector<std::string> said = textLines(edictor.standardError);
  ASSERT_EQ(said.size(), 4u) << edictor.standardError;
  EXPECT_EQ(said[0].find("varlune-report: sounds: "), 0u);
  // Finding the text at position 0 makes this a check of the line's beginning; the figures after
  // it are left open.
  EXPECT_EQ(said[3].find("varlune-report: sounds against the experts of " + cognates +
                         ": precision "),
            0u);

  // Everything else stays, including --cognates, without which there would be no agreement of the
  // model to look for in the page.
  options[5] = "html";
  const std::string page = (scratch.path / "report.html").string();
  options.insert(options.end(), {"--output", page});
  const ProcessOutcome html = runReport(withLists(options));
  ASSERT_EQ(html.exitCode, 0) << html.standardError;
  const std::string text = fileText(page);
  // Again 1/41, from the 40 permutations.
  EXPECT_NE(text.find("<span id=\"model-p\">0.02439</span>"), std::string::npos);
  EXPECT_NE(text.find("id=\"agreement-model\""), std::string::npos);
  EXPECT_NE(text.find("<th data-sort=\"model\" class=\"sortable\">Model sounds</th>"),
            std::string::npos);
  const std::string chromium = findChromium();
  if (chromium.empty()) {
    // FAIL and GTEST_SKIP both leave the test here, so the checks of the page's text above run
    // even without a browser, while those of the drawn page do not.
    if (chromiumRequired()) FAIL() << "no Chromium, which VARLUNE_REQUIRE_CHROMIUM requires";
    GTEST_SKIP() << "no Chromium on PATH: the page is not opened";
  }
  // --dump-dom prints the document after its scripts have run, so the rows can be checked as
  // drawn. The fragment asks the page for its order, the highest model value first.
  const ProcessOutcome dom = runChromium(chromium, page, {"--dump-dom"}, "sort=model&order=down");
  ASSERT_EQ(dom.exitCode, 0) << dom.standardError;
  // Sorted by the model's similarity, the first row is a pair of the same
  // sounds, judged related by it.
  const std::size_t cell = dom.standardOutput.find("class=\"rel model v-related\"");
  ASSERT_NE(cell, std::string::npos);
  // The search starts at the cell found above, so a match earlier in the page does not count.
  EXPECT_NE(dom.standardOutput.find("<small>related, p ", cell), std::string::npos);
  // A page of 100 rows, and the script that draws them.
  EXPECT_EQ(occurrences(dom.standardOutput, "class=\"pair-row\""), 100 + 1);
}

TEST(ReportModel, TheSummaryCarriesTheModelAndTheListsP) {
  TempDirectory scratch;
  const std::string summary = (scratch.path / "run.json").string();
  std::vector<std::string> options = calibratedArguments;
  // The table goes to a scratch file, since only the summary is read here.
  options.insert(options.end(), {"--summary", summary, "-o", (scratch.path / "r.tsv").string()});
  const ProcessOutcome outcome = runReport(withLists(options));
  ASSERT_EQ(outcome.exitCode, 0) << outcome.standardError;
  const std::string json = fileText(summary);
  const LanguagePairVerdicts expected = expectedVerdicts(ModelKind::calibrated);
  EXPECT_NE(json.find("\"model\": {"), std::string::npos) << json;
  EXPECT_NE(json.find("\"name\": \"calibrated\""), std::string::npos);
  EXPECT_NE(json.find("\"related\": " + std::to_string(expected.relatedCount)), std::string::npos);
  EXPECT_NE(json.find("\"permutations\": 40"), std::string::npos);
  // The same 1/41 as on standard error, here written with six decimals.
  EXPECT_NE(json.find("\"languages_p_value\": 0.024390"), std::string::npos) << json;
}

TEST(ReportModel, TheModelsOptionsAreRefusedOnAWrongLine) {
  // Each case pairs the options with a part of the expected message. The last one gives --alpha
  // without --model: its range is checked even when no model is asked for.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--model", "lexical"}, "--model takes "},
      {{"--model", "calibrated", "--permutations", "0"}, "--permutations takes a whole number"},
      {{"--model", "calibrated", "--alpha", "2"}, "--alpha takes a number above 0 and below 1"},
      {{"--alpha", "0"}, "--alpha takes a number above 0 and below 1, not \"0\""},
  };
  for (const auto& [options, message] : cases) {
    const ProcessOutcome outcome = runReport(withLists(options));
    // Status 2 marks a wrong command line, and the complaint must fit on one line.
    EXPECT_EQ(outcome.exitCode, 2) << message;
    EXPECT_NE(outcome.standardError.find(message), std::string::npos) << outcome.standardError;
    EXPECT_EQ(occurrences(outcome.standardError, "\n"), 1);
  }
}

}  // namespace
}  // namespace varlune::testing
