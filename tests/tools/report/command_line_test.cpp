// The report tool's command line read by its table: options before, between
// and after the lists, both spellings of a value, "--" before a list that
// looks like an option, the format from the output's extension, and the
// wrong values refused with the reason.
#include "tools/report/command_line.h"

#include <gtest/gtest.h>

#include "tools/common/command_parse.h"
#include "tools/common/help_checks.h"

namespace varlune::testing {
namespace {

// Parses argument lists against the report tool's table and, where the line is accepted, turns it
// into ReportOptions to compare field by field. Accepted lines go through optionsOf, while refused
// ones are looked at as they come from the parser, with their outcome and fault. The table is
// built once, on the first call, and stays until the program ends.
ParsedCommandLine parsed(const std::vector<std::string>& arguments) {
  static const ToolSpec tool = reportToolSpec();
  return parseCommandLine(tool, arguments);
}

ReportOptions optionsOf(const std::vector<std::string>& arguments) {
  const ParsedCommandLine line = parsed(arguments);
  EXPECT_EQ(line.outcome, CommandLineOutcome::run) << line.fault;
  // EXPECT_EQ does not leave the function, so a line that was refused gives default options here
  // and is not passed on to reportOptionsOf.
  return line.outcome == CommandLineOutcome::run ? reportOptionsOf(line.line) : ReportOptions{};
}

TEST(ReportCommandLine, OptionsGoAnywhereInEitherSpelling) {
  const ReportOptions options =
      optionsOf({"--format=html", "a.txt", "-o", "out.html", "--minimum-match", "0", "b.txt",
                 "--cognates=c.tsv", "--table", "t.tsv"});
  EXPECT_EQ(options.firstFile, "a.txt");
  EXPECT_EQ(options.secondFile, "b.txt");
  EXPECT_EQ(options.format, ReportFormat::html);
  EXPECT_EQ(options.outputFile, "out.html");
  // 0 is the low end of the range and a value in its own right; it must not be replaced by the
  // default of 50.
  EXPECT_EQ(options.minimumMatch, 0);
  EXPECT_EQ(options.cognatesFile, "c.tsv");
  EXPECT_EQ(options.tableFile, "t.tsv");
  // No "--threads" was given, so this is the default.
  EXPECT_EQ(options.threads, 0);
  EXPECT_EQ(optionsOf({"a", "b", "--threads", "3"}).threads, 3);
}

TEST(ReportCommandLine, DefaultsAndListsThatLookLikeOptions) {
  // Everything after "--" is a list, even "--a.txt". The "-" is taken as the second list's name
  // and has nothing to do with the output, whose default is also "-".
  const ReportOptions options = optionsOf({"--", "--a.txt", "-"});
  EXPECT_EQ(options.firstFile, "--a.txt");
  EXPECT_EQ(options.secondFile, "-");
  EXPECT_EQ(options.minimumMatch, 50);
  EXPECT_EQ(options.format, ReportFormat::tsv);
  EXPECT_EQ(options.outputFile, "-");
  EXPECT_TRUE(options.cognatesFile.empty());
}

TEST(ReportCommandLine, TheFormatFollowsTheOutputsExtensionUnlessGiven) {
  EXPECT_EQ(optionsOf({"a", "b", "-o", "r.html"}).format, ReportFormat::html);
  // The extension is compared without regard to case.
  EXPECT_EQ(optionsOf({"a", "b", "-o", "r.HTM"}).format, ReportFormat::html);
  EXPECT_EQ(optionsOf({"a", "b", "-o", "r.htm"}).format, ReportFormat::html);
  EXPECT_EQ(optionsOf({"a", "b", "-o", "r.tsv"}).format, ReportFormat::tsv);
  // The format that was asked for wins over the extension, even where the two disagree.
  EXPECT_EQ(optionsOf({"a", "b", "-o", "r.html", "--format", "edictor"}).format,
            ReportFormat::edictor);
}

TEST(ReportCommandLine, WrongValuesAreRefusedWithTheReason) {
  // An empty message marks a line that must be accepted: 80 is the top of the range and still
  // belongs to it. "--output=" is refused like an option with nothing after it, so an empty value
  // does not count as one here.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"a", "b", "--minimum-match", "-1"}, "--minimum-match takes a whole number from 0 to 80"},
      {{"a", "b", "--minimum-match", "80"}, ""},
      {{"a", "b", "--minimum-match", "5x"}, "--minimum-match takes a whole number from 0 to 80"},
      {{"a", "b", "--output="}, "--output needs a value"},
      {{"a", "b", "--table"}, "--table needs a value"},
      {{"a", "b", "-x"}, "unknown option \"-x\""},
      {{"a"}, "two word-list files are needed"},
      {{"a", "b", "c"}, "unexpected argument \"c\""},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(arguments.back());
    const ParsedCommandLine line = parsed(arguments);
    EXPECT_EQ(line.outcome == CommandLineOutcome::run, message.empty());
    // The message need only be the beginning of the fault. An empty one matches any text, so for
    // accepted lines the check above is the one that counts.
    EXPECT_EQ(line.fault.rfind(message, 0), 0u) << line.fault;
  }
}

TEST(ReportCommandLine, TheHelpFitsAndNamesEveryOption) {
  // Runs the shared help checks over the same table the parser reads, so an option added there is
  // covered without a change here.
  expectHelpOfEveryCommand(reportToolSpec());
}

}  // namespace
}  // namespace varlune::testing
