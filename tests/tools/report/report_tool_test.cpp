// The tool as a user runs it: its exit statuses and messages, its output
// files, and the EDICTOR wordlist read back with a plain TSV parser.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <cstdio>
#include <sstream>

#include "support/temp_files.h"
#include "support/report_test_support.h"

namespace varlune::testing {
namespace {

// Digits only, so a sign, a space or an empty text is refused. The tests call it before std::stoi,
// which would throw on text that is no number.
bool isWholeNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// One failing run: what is passed, and the status and message that must come back.
struct FailureCase {
  std::string name;
  std::vector<std::string> arguments;  // "$A" and "$B" stand for the example lists
  int exitCode;
  std::string message;  // part of the one line on standard error
};

TEST(ReportTool, WrongCommandLinesAndUnreadableListsStopWithOneLine) {
  TempDirectory scratch;
  // The second line should hold the word count; "many" is there to make reading it fail.
  const std::string badCount = scratch.write("bad.txt", "Title\r\nmany\r\nword\r\n");
  const std::string missing = (scratch.path / "missing.txt").string();
  // Mistakes on the command line and a list that cannot be opened end with status 2, while a bad
  // word count ends with the number of its runtime error, 106. A new case needs only a new row
  // here.
  const std::vector<FailureCase> cases = {
      {"no list", {}, 2, "two word-list files are needed"},
      {"one list", {"$A"}, 2, "two word-list files are needed"},
      {"three lists", {"$A", "$B", "$B"}, 2, "unexpected argument \""},
      {"unknown option", {"$A", "$B", "--colour"}, 2, "unknown option \"--colour\""},
      {"minimum above 80", {"$A", "$B", "--minimum-match", "81"}, 2, "from 0 to 80"},
      {"minimum no number", {"$A", "$B", "--minimum-match=x"}, 2, "from 0 to 80"},
      {"option without value", {"$A", "$B", "--format"}, 2, "--format needs a value"},
      {"unknown format", {"$A", "$B", "--format", "csv"}, 2, "tsv, edictor or html"},
      {"missing list", {missing, "$B"}, 2, "Runtime error 2 at opening \"" + missing + "\"."},
      {"count no number", {"$A", badCount}, 106,
       "Runtime error 106 at reading the word count of \"" + badCount + "\" (line 2)."},
  };
  for (const FailureCase& failure : cases) {
    SCOPED_TRACE(failure.name);
    std::vector<std::string> arguments;
    // The placeholders are replaced only when they are the whole argument; anything else, such as
    // a scratch path, is passed on as it stands.
    for (const std::string& argument : failure.arguments)
      arguments.push_back(argument == "$A"   ? examplePath("dutch.txt")
                          : argument == "$B" ? examplePath("english.txt")
                                             : argument);
    const ProcessOutcome outcome = runReport(arguments);
    EXPECT_EQ(outcome.exitCode, failure.exitCode);
    EXPECT_NE(outcome.standardError.find(failure.message), std::string::npos)
        << outcome.standardError;
    // One newline means one line, so no usage text or second message may follow. Standard output
    // must stay empty too, or a caller could take part of a table for a result.
    EXPECT_EQ(occurrences(outcome.standardError, "\n"), 1) << outcome.standardError;
    EXPECT_TRUE(outcome.standardOutput.empty());
  }
}

TEST(ReportTool, HelpAndVersionGoToStandardOutput) {
  const ProcessOutcome help = runReport({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.standardOutput.find("Usage: varlune-report LIST1 LIST2"), std::string::npos);
  EXPECT_NE(help.standardOutput.find("--cognates FILE"), std::string::npos);
  const ProcessOutcome version = runReport({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
  // version itself open.
  EXPECT_EQ(version.standardOutput.rfind("varlune-report ", 0), 0u);
}

TEST(ReportTool, OutputAndTableFilesAreWholeOrAbsent) {
  TempDirectory scratch;
  const std::string output = (scratch.path / "pairs.tsv").string();
  const std::string table = (scratch.path / "table.tsv").string();
  const ProcessOutcome written = runReport(
      {examplePath("tiny-a.txt"), examplePath("tiny-b.txt"), "-o", output, "--table", table});
  ASSERT_EQ(written.exitCode, 0) << written.standardError;
  EXPECT_TRUE(written.standardOutput.empty());
  const ProcessOutcome onStandardOutput =
      runReport({examplePath("tiny-a.txt"), examplePath("tiny-b.txt")});
  // The file must hold byte for byte what the same run prints without -o.
  EXPECT_EQ(fileText(output), onStandardOutput.standardOutput);
  const auto tableRows = readTsvRows(fileText(table));
  ASSERT_GT(tableRows.size(), 1u);
  for (const auto& row : tableRows) EXPECT_EQ(row.size(), 5u);
  // Comparing the whole folder with the two expected names also catches a leftover file of any
  // other name; the default-constructed iterator is the end of the listing.
  EXPECT_EQ(std::set<std::filesystem::path>(std::filesystem::directory_iterator(scratch.path), {}),
            (std::set<std::filesystem::path>{output, table}))
      << "no temporary file is left behind";

  // A folder on the way that is a file: nothing is written, the table neither.
  const std::string plain = scratch.write("plain", "a file, not a folder\n");
  // "plain" is a regular file, so the system refuses a path below it with "Not a directory".
  const std::string intoNowhere = plain + "/pairs.tsv";
  const std::string tableToo = (scratch.path / "table2.tsv").string();
  // The table's own path could be written. Its absence afterwards shows that a failing output
  // keeps the table from appearing as well.
  const ProcessOutcome failed = runReport({examplePath("tiny-a.txt"), examplePath("tiny-b.txt"),
                                           "--table", tableToo, "--output", intoNowhere});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.standardError,
            "varlune-report: cannot write " + intoNowhere + ": Not a directory\n");
  EXPECT_FALSE(std::filesystem::exists(tableToo));
  EXPECT_EQ(fileText(plain), "a file, not a folder\n");
}

TEST(ReportTool, TableHoldsEveryLetterPairThatMetInBothPasses) {
  TempDirectory scratch;
  // The target exists and is empty before the run, so that the link points at a real file.
  const std::string table = scratch.write("table.tsv", "");
  const std::string link = (scratch.path / "link.tsv").string();
  std::filesystem::create_symlink(table, link);
  // Two targets that must be written through and not replaced by a new file: a symbolic link and a
  // device.
  const ProcessOutcome outcome = runReport(
      {examplePath("tiny-a.txt"), examplePath("tiny-b.txt"), "--table", link, "-o", "/dev/null"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.standardError;
  EXPECT_TRUE(std::filesystem::is_symlink(link)) << "a link stays a link";
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  // Reads the link's target. Had the link been replaced by a file, this one would still be empty
  // and the row count below would fail.
  const auto rows = readTsvRows(fileText(table));
  ASSERT_GT(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"pass", "first letter", "second letter", "count",
                                               "match score"}));
  std::set<std::string> passes;
  bool gapInSecondPass = false;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    passes.insert(rows[r][0]);
    // The test for digits comes first, so std::stoi is not reached with other text. A count is at
    // least 1 because only letter pairs that met have a row.
    EXPECT_TRUE(isWholeNumber(rows[r][3]) && std::stoi(rows[r][3]) >= 1);
    // Digits only also rules out a negative score, so the range checked is 0 to 99.
    EXPECT_TRUE(isWholeNumber(rows[r][4]) && std::stoi(rows[r][4]) <= 99);
    // A gap may stand on either side; one such row in pass 2 is enough.
    gapInSecondPass |= rows[r][0] == "2" && (rows[r][1] == "-" || rows[r][2] == "-");
  }
  EXPECT_EQ(passes, (std::set<std::string>{"1", "2"}));
  EXPECT_TRUE(gapInSecondPass) << "the second pass counts letters against gaps";
}

TEST(ReportTool, EdictorWordlistReadsBackConsistently) {
  // The plain table of the same lists is the reference for the relatedness, verdicts and
  // alignments below.
  const ProcessOutcome tsv = runReport({examplePath("dutch.txt"), examplePath("english.txt")});
  const ProcessOutcome edictor =
      runReport({examplePath("dutch.txt"), examplePath("english.txt"), "--format", "edictor"});
  ASSERT_EQ(edictor.exitCode, 0) << edictor.standardError;
  EXPECT_FALSE(edictor.standardOutput.starts_with("#")) << "no comment lines";
  const auto rows = readTsvRows(edictor.standardOutput);
  const auto pairRows = readTsvRows(tsv.standardOutput);
  ASSERT_EQ(rows[0], (std::vector<std::string>{"ID", "DOCULECT", "CONCEPT", "FORM", "TOKENS",
                                               "COGID", "ALIGNMENT", "RELATEDNESS"}));
  // One header and two words for each of the 100 pairs: odd rows come from the first list, even
  // rows from the second.
  ASSERT_EQ(rows.size(), 1u + 200u);
  // Collects the concepts seen under each cognate set, for the check after the loops.
  std::map<std::string, std::set<std::string>> conceptsOfSet;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    ASSERT_EQ(row.size(), 8u) << "row " << r;
    EXPECT_EQ(row[0], std::to_string(r));
    EXPECT_EQ(row[1], r % 2 == 1 ? "dutch" : "english") << "each list labelled by its file";
    // Rows 1 and 2 are the two words of concept 1, rows 3 and 4 those of concept 2, which is what
    // (r + 1) / 2 gives.
    EXPECT_EQ(row[2], std::to_string((r + 1) / 2));
    EXPECT_TRUE(isWholeNumber(row[5]));
    conceptsOfSet[row[5]].insert(row[2]);
    // Pass 2 of the same pair in the TSV: its relatedness and, when it judges the
    // pair related, this side's alignment; else the word's own letters.
    const auto& pass2 = pairRows[r % 2 == 1 ? r + 1 : r];
    // Pass 2 stands on the even rows of the TSV, so the words in rows 5 and 6, both of pair 3, are
    // compared with TSV row 6.
    EXPECT_EQ(row[7], pass2[4]);
    // TSV cell 7 is the first word's alignment and cell 8 the second's. Without a verdict of
    // "related" the ALIGNMENT column must repeat TOKENS, with no gaps added.
    EXPECT_EQ(row[6], pass2[5] == "related" ? pass2[r % 2 == 1 ? 7 : 8] : row[4]);
    // The tokens without their spaces must spell the form again, so no letter is lost or added in
    // splitting.
    std::string form;
    for (char c : row[4]) if (c != ' ') form += c;
    EXPECT_EQ(form, row[3]);
  }
  // Goes pair by pair, with r on the first word. Row r + 1 is both the second word here and pass 2
  // of the same pair in the TSV. The two words share a COGID exactly when that pass calls them
  // related.
  for (std::size_t r = 1; r + 1 < rows.size(); r += 2) {
    const bool related = pairRows[r + 1][5] == "related";
    EXPECT_EQ(rows[r][5] == rows[r + 1][5], related) << "pair " << rows[r][2];
    if (related) {
      EXPECT_EQ(std::count(rows[r][6].begin(), rows[r][6].end(), ' '),
                std::count(rows[r + 1][6].begin(), rows[r + 1][6].end(), ' '))
          << "both alignments of a cognate set are as long";
    }
  }
  // An id is never used again for another concept, neither by related pairs nor by words that
  // stand alone in their set.
  for (const auto& [set, concepts] : conceptsOfSet) EXPECT_EQ(concepts.size(), 1u) << set;
}

// Fixed to three decimals, because the results are compared as text with the tool's lines.
std::string threeDecimals(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// The agreement of one pass worked out from the TSV rows the plain way:
// counts for precision and recall, every cognate against every other pair
// for the area under the ROC curve.
std::string agreementFromRows(const std::vector<std::vector<std::string>>& rows,
                              const std::map<int, bool>& cognate, int pass) {
  // Relatedness of the judged pairs, split by what the experts say. The formulas below divide by
  // counts, so the rows need at least one pair called related, one cognate and one other; at least
  // one related pair must be cognate for F1.
  std::vector<int> cognates;
  std::vector<int> others;
  int related = 0;
  int relatedCognates = 0;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto judged = cognate.find(std::stoi(rows[r][0]));
    // Skips rows of the other pass and pairs missing from the map, which is how the callers mark
    // an unknown judgement.
    if (std::stoi(rows[r][1]) != pass || judged == cognate.end()) continue;
    const int relatedness = std::stoi(rows[r][4]);
    (judged->second ? cognates : others).push_back(relatedness);
    // The comparisons add 1 or 0. The first counts all judged pairs called related, the second
    // those the experts call cognate too.
    related += rows[r][5] == "related";
    relatedCognates += rows[r][5] == "related" && judged->second;
  }
  // The share of cognate and other pairs in which the cognate one scores higher, a tie counting
  // half. Cognates at 80 and 60 against others at 60 and 20 give 1 + 1 + 0.5 + 1 = 3.5 of 4, an
  // area of 0.875.
  double wins = 0;
  for (int a : cognates)
    for (int b : others) wins += a > b ? 1 : a == b ? 0.5 : 0;
  // With 4 pairs called related, 3 of them cognate, and 5 cognates in all, precision is 0.750,
  // recall 0.600 and F1, their harmonic mean, 0.667.
  const double precision = static_cast<double>(relatedCognates) / related;
  const double recall = static_cast<double>(relatedCognates) / static_cast<double>(cognates.size());
  return "precision " + threeDecimals(precision) + ", recall " + threeDecimals(recall) + ", F1 " +
         threeDecimals(2 * precision * recall / (precision + recall)) + ", ROC AUC " +
         threeDecimals(wins / static_cast<double>(cognates.size() * others.size())) + " over " +
         std::to_string(cognates.size() + others.size()) + " pairs with a known judgement (" +
         std::to_string(cognates.size()) + " cognate)";
}

TEST(ReportTool, CognatesAddAgreementPerPassToEveryFormatAndStandardError) {
  TempDirectory scratch;
  // As varlune-cldf writes it; pair 5 unknown, pairs 4 and 8 not cognate.
  const std::string experts = scratch.write(
      "tiny.cognates.tsv",
      "pair\tconcept_id\tconcept_name\tfirst_form\tsecond_form\tfirst_cognate_set\t"
      "second_cognate_set\tcognate\n"
      "1\t1\twater\tacqua\tagua\ts1\ts1\tyes\n2\t2\thand\tmano\tmano\ts2\ts2\tyes\n"
      "3\t3\tnight\tnotte\tnoche\ts3\ts3\tyes\n4\t4\tfire\tfuoco\tfuego\ts4\ts5\tno\n"
      "5\t5\tbread\tpane\tpan\t\t\tunknown\n6\t6\teight\totto\tocho\ts6\ts6\tyes\n"
      "7\t7\tmilk\tlatte\tleche\ts7\ts7\tyes\n8\t8\teye\tocchio\tojo\ts8\ts9\tno\n");
  // Must mirror the table above. Pair 5 is left out, so the figures cover 7 pairs, 5 of them
  // cognate, and the area rests on 5 times 2 comparisons.
  const std::map<int, bool> cognate = {{1, true},  {2, true}, {3, true}, {4, false},
                                       {6, true}, {7, true}, {8, false}};
  const std::vector<std::string> lists = {examplePath("tiny-a.txt"), examplePath("tiny-b.txt"),
                                          "--cognates", experts};
  const ProcessOutcome tsv = runReport(lists);
  ASSERT_EQ(tsv.exitCode, 0) << tsv.standardError;
  const auto rows = readTsvRows(tsv.standardOutput);
  std::vector<std::string> expected;
  for (int pass = 1; pass <= 2; ++pass)
    expected.push_back("pass " + std::to_string(pass) + " against the experts of " + experts +
                       ": " + agreementFromRows(rows, cognate, pass));
  // The whole of standard error is compared, so the passes must come in order and nothing else may
  // be said.
  EXPECT_EQ(tsv.standardError, "varlune-report: " + expected[0] + "\nvarlune-report: " +
                                   expected[1] + "\n");
  EXPECT_TRUE(tsv.standardOutput.starts_with("pair\tpass\t")) << "no comment lines";

  std::vector<std::string> edictorArguments = lists;
  edictorArguments.insert(edictorArguments.end(), {"--format", "edictor"});
  const auto edictor = readTsvRows(runReport(edictorArguments).standardOutput);
  // A header and two words for each of the 8 pairs.
  ASSERT_EQ(edictor.size(), 17u);
  // With the experts' table the concept is its concept_name; without one it is the pair's number,
  // as the EDICTOR test above expects.
  EXPECT_EQ(edictor[1][2], "water");
  EXPECT_EQ(edictor[16][2], "eye");

  std::vector<std::string> htmlArguments = lists;
  htmlArguments.insert(htmlArguments.end(), {"--format", "html"});
  const std::string page = runReport(htmlArguments).standardOutput;
  for (int pass = 1; pass <= 2; ++pass) {
    // Drops the part up to the first ": ", which names the pass and the table, and keeps the text
    // from "precision" on.
    const std::string figures = expected[pass - 1].substr(expected[pass - 1].find(": ") + 2);
    // The "<" right after the figures makes sure that the element holds nothing more.
    EXPECT_NE(page.find("id=\"agreement-" + std::to_string(pass) + "\">" + figures + "<"),
              std::string::npos);
    EXPECT_NE(page.find("id=\"roc-" + std::to_string(pass) + "\""), std::string::npos);
  }

  // The same table with one word of pair 5 changed: these are not its lists.
  std::string changed = fileText(experts);
  // Six characters are replaced: the four letters and the tab on each side. The tabs keep the
  // match to a whole cell.
  changed.replace(changed.find("\tpane\t"), 6, "\tpano\t");
  const std::string otherLists = scratch.write("other.cognates.tsv", changed);
  const ProcessOutcome notTheirs =
      runReport({examplePath("tiny-a.txt"), examplePath("tiny-b.txt"), "--cognates", otherLists});
  EXPECT_EQ(notTheirs.exitCode, 1);
  EXPECT_EQ(notTheirs.standardError,
            "varlune-report: " + otherLists + ":6: pair 5 is \"pano\" and \"pan\" there but "
            "\"pane\" and \"pan\" in the lists: it is not the table of these lists\n");

  const std::string faulty = scratch.write("bad.tsv", "pair\tcognate\n1\tyes\n9\tno\n");
  const ProcessOutcome refused =
      runReport({examplePath("tiny-a.txt"), examplePath("tiny-b.txt"), "--cognates", faulty});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.standardError, "varlune-report: " + faulty +
                                       ":3: pair 9 lies outside the 8 word pairs of the "
                                       "lists\n");
  // The table is refused before any row of the report is printed.
  EXPECT_TRUE(refused.standardOutput.empty());
}

// From a CLDF dataset to the agreement with its experts: the lists and the
// cognate table that varlune-cldf writes, read by the report.
TEST(ReportTool, CldfListsAndTheirCognateTableGiveTheAgreement) {
  TempDirectory scratch;
  const std::string folder = (scratch.path / "ainu").string();
  const ProcessOutcome lists =
      runProcess({VARLUNE_CLDF_BINARY, "lists", std::string(VARLUNE_SOURCE_DIR) + "/tests/data/leeainu",
                  "yakumo", "soya", "--out", folder});
  ASSERT_EQ(lists.exitCode, 0) << lists.standardError;
  const std::string experts = folder + "/yakumo-soya/cognates.tsv";
  const auto expertRows = readTsvRows(fileText(experts));
  ASSERT_GT(expertRows.size(), 100u);
  // The cells are read by position below, so the columns at those positions are pinned down first.
  ASSERT_EQ(expertRows[0][0], "pair");
  ASSERT_EQ(expertRows[0][2], "concept_name");
  ASSERT_EQ(expertRows[0][7], "cognate");
  std::map<int, bool> cognate;
  // Unknown judgements stay out of the map, and agreementFromRows then skips these pairs.
  for (std::size_t r = 1; r < expertRows.size(); ++r)
    if (expertRows[r][7] != "unknown") cognate[std::stoi(expertRows[r][0])] = expertRows[r][7] == "yes";

  const std::vector<std::string> arguments = {folder + "/yakumo-soya/yakumo.txt",
                                              folder + "/yakumo-soya/soya.txt",
                                              "--cognates", experts};
  const ProcessOutcome tsv = runReport(arguments);
  ASSERT_EQ(tsv.exitCode, 0) << tsv.standardError;
  const auto rows = readTsvRows(tsv.standardOutput);
  // Every pair of the experts' table has its two pass rows, besides the header.
  ASSERT_EQ(rows.size(), 1 + 2 * (expertRows.size() - 1));
  const std::vector<std::string> said = textLines(tsv.standardError);
  ASSERT_EQ(said.size(), 2u);
  // The tool's lines must equal the figures worked out independently from its own table, to the
  // third decimal.
  for (int pass = 1; pass <= 2; ++pass)
    EXPECT_EQ(said[pass - 1], "varlune-report: pass " + std::to_string(pass) +
                                  " against the experts of " + experts + ": " +
                                  agreementFromRows(rows, cognate, pass));

  // The table of another pair is refused, naming the first pair that differs.
  const ProcessOutcome other = runProcess(
      {VARLUNE_CLDF_BINARY, "lists", std::string(VARLUNE_SOURCE_DIR) + "/tests/data/leeainu",
       "yakumo", "kushiro", "--out", folder, "--quiet"});
  ASSERT_EQ(other.exitCode, 0) << other.standardError;
  // This table belongs to yakumo and kushiro, but the run below still loads the lists of yakumo
  // and soya. The numbers of pairs already differ, 195 against 196, so the message gives the two
  // counts and no line or pair number.
  const std::string otherTable = folder + "/yakumo-kushiro/cognates.tsv";
  const ProcessOutcome mismatched = runReport({arguments[0], arguments[1], "--cognates", otherTable});
  EXPECT_EQ(mismatched.exitCode, 1);
  EXPECT_EQ(mismatched.standardError,
            "varlune-report: " + otherTable + ": 195 pairs, the lists 196: it is not the table of "
            "these lists\n");
  EXPECT_EQ(mismatched.standardOutput, "");

  std::vector<std::string> edictorArguments = arguments;
  edictorArguments.insert(edictorArguments.end(), {"--format", "edictor"});
  const auto edictor = readTsvRows(runReport(edictorArguments).standardOutput);
  ASSERT_EQ(edictor.size(), 1 + 2 * (expertRows.size() - 1));
  for (std::size_t r = 1; r < edictor.size(); ++r) {
    // Word rows 1 and 2 belong to row 1 of the experts' table, rows 3 and 4 to row 2; row 0 is the
    // header in both.
    const auto& expert = expertRows[(r + 1) / 2];
    // A concept without a name must fall back to its id, in cell 1.
    EXPECT_EQ(edictor[r][2], expert[2].empty() ? expert[1] : expert[2]) << "row " << r;
  }
}

// Compares one thread, eight threads and the default byte for byte, so neither the order of the
// rows nor any figure may depend on how the work is shared out.
TEST(ReportTool, TheReportIsTheSameOnAnyNumberOfThreads) {
  const std::vector<std::string> lists = {examplePath("dutch.txt"), examplePath("english.txt")};
  std::vector<std::string> one = lists;
  one.insert(one.end(), {"--threads", "1"});
  std::vector<std::string> eight = lists;
  // Written with "=" here and as two arguments above, so both spellings of an option's value are
  // used.
  eight.insert(eight.end(), {"--threads=8"});
  const ProcessOutcome alone = runReport(one);
  ASSERT_EQ(alone.exitCode, 0) << alone.standardError;
  EXPECT_EQ(alone.standardOutput, runReport(eight).standardOutput);
  EXPECT_EQ(alone.standardOutput, runReport(lists).standardOutput);
}

TEST(ReportTool, AnEmptyFirstListGivesHeadersOnly) {
  TempDirectory scratch;
  // A title and a word count of 0, with no words after it: a well-formed list and not a broken
  // one.
  const std::string empty = scratch.write("empty.txt", "Nothing\r\n0\r\n");
  const ProcessOutcome outcome = runReport({empty, examplePath("tiny-b.txt")});
  // An empty list is no failure: the status stays 0, the table is its header alone, and the remark
  // goes to standard error, where it cannot mix with the table.
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(readTsvRows(outcome.standardOutput).size(), 1u);
  EXPECT_NE(outcome.standardError.find("holds no words"), std::string::npos);
}

}  // namespace
}  // namespace varlune::testing
