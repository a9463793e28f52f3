// The report tool's command line: options before, between and after the
// lists, both spellings of a value, and "--" before a list that looks like
// an option.
#include "tools/report/command_line.h"

#include <gtest/gtest.h>

namespace varlune::testing {
namespace {

TEST(ReportCommandLine, OptionsGoAnywhereInEitherSpelling) {
  ReportOptions options;
  std::string err;
  ASSERT_TRUE(parseReportCommandLine({"--format=html", "a.txt", "-o", "out.html",
                                      "--minimum-match", "0", "b.txt", "--cognates=c.tsv",
                                      "--table", "t.tsv"},
                                     options, &err))
      << err;
  EXPECT_EQ(options.firstFile, "a.txt");
  EXPECT_EQ(options.secondFile, "b.txt");
  EXPECT_EQ(options.format, ReportFormat::html);
  EXPECT_EQ(options.outputFile, "out.html");
  EXPECT_EQ(options.minimumMatch, 0);
  EXPECT_EQ(options.cognatesFile, "c.tsv");
  EXPECT_EQ(options.tableFile, "t.tsv");
}

TEST(ReportCommandLine, DefaultsAndListsThatLookLikeOptions) {
  ReportOptions options;
  std::string err;
  ASSERT_TRUE(parseReportCommandLine({"--", "--a.txt", "-"}, options, &err)) << err;
  EXPECT_EQ(options.firstFile, "--a.txt");
  EXPECT_EQ(options.secondFile, "-");
  EXPECT_EQ(options.minimumMatch, 50);
  EXPECT_EQ(options.format, ReportFormat::tsv);
  EXPECT_TRUE(options.outputFile.empty());
  EXPECT_TRUE(options.cognatesFile.empty());
}

TEST(ReportCommandLine, WrongValuesAreRefusedWithTheReason) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"a", "b", "--minimum-match", "-1"}, "--minimum-match takes a whole number from 0 to 80"},
      {{"a", "b", "--minimum-match", "80"}, ""},
      {{"a", "b", "--minimum-match", "5x"}, "--minimum-match takes a whole number from 0 to 80"},
      {{"a", "b", "--output="}, "--output needs a file name"},
      {{"a", "b", "--table"}, "--table needs a value"},
      {{"a", "b", "-x"}, "unknown option \"-x\""},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(arguments.back());
    ReportOptions options;
    std::string err;
    EXPECT_EQ(parseReportCommandLine(arguments, options, &err), message.empty());
    EXPECT_EQ(err.rfind(message, 0), 0u) << err;
  }
}

}  // namespace
}  // namespace varlune::testing
