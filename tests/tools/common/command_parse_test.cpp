// The frame's reading of a command line by an option table, on a small
// tool of two commands: what runs and with which values, and every kind of
// wrong line with its one reason.
#include "tools/common/command_parse.h"

#include <gtest/gtest.h>

namespace varlune {
namespace {

// Feeds argument lists to parseCommandLine and checks the outcome, the values or the one reason
// for refusal. The sample tool has one command with an option of each kind tried here and one with
// two operands and no options of its own. Values are read back through optionText, optionNumber
// and optionGiven, under an option's first long name without its dashes. The outcome is checked
// first, since operands and values count only when the line is to run.
ToolSpec sampleTool() {
  CommandSpec alpha{
      .name = "alpha",
      .summary = "one operand",
      .operands = {{.name = "THING"}},
      .operandsMissing = "alpha needs a thing",
      .options = {{.names = "-o,--output", .kind = ValueKind::outputFile, .valueName = "FILE"},
                  {.names = "--count",
                   .kind = ValueKind::wholeNumber,
                   .valueName = "N",
                   .lowest = 1,
                   .highest = 9,
                   .defaultValue = "3"},
                  {.names = "--mode", .kind = ValueKind::choice, .choices = {"fast", "slow"}},
                  {.names = "--dir,--folder", .kind = ValueKind::folder, .valueName = "DIR"},
                  {.names = "--flag"}}};
  CommandSpec beta{.name = "beta",
                   .operands = {{.name = "A"}, {.name = "B"}},
                   .operandsMissing = "beta needs two things"};
  return {.name = "tool", .version = "9", .commands = {alpha, beta}};
}

// The result refers to its command by pointer and is read after this returns, so the tool is
// static and outlives the call.
ParsedCommandLine parsed(const std::vector<std::string>& arguments) {
  static const ToolSpec tool = sampleTool();
  return parseCommandLine(tool, arguments);
}

TEST(CommandParse, OptionsAnywhereInEverySpellingTheLastCounting) {
  // Count is given twice, in both spellings, and the later 5 replaces the 4. The operand x stands
  // among the options.
  const ParsedCommandLine line = parsed({"alpha", "--count=4", "-o", "out", "x", "--mode", "slow",
                                         "--flag", "--folder", "d", "--count", "5"});
  ASSERT_EQ(line.outcome, CommandLineOutcome::run) << line.fault;
  EXPECT_EQ(line.line.command->name, "alpha");
  EXPECT_EQ(line.line.operands, std::vector<std::string>{"x"});
  EXPECT_EQ(optionText(line.line, "output"), "out");
  EXPECT_EQ(optionNumber(line.line, "count"), 5);
  EXPECT_EQ(optionText(line.line, "mode"), "slow");
  EXPECT_EQ(optionText(line.line, "dir"), "d") << "a second long name is the same option";
  EXPECT_TRUE(optionGiven(line.line, "flag"));

  // The short option takes its value without a space, and "=no" switches a flag off. Count reads
  // as its default 3 yet is not reported as given, while mode, which has no default, reads as
  // empty text.
  const ParsedCommandLine defaults = parsed({"alpha", "x", "-oout2", "--flag=no"});
  ASSERT_EQ(defaults.outcome, CommandLineOutcome::run) << defaults.fault;
  EXPECT_EQ(optionNumber(defaults.line, "count"), 3);
  EXPECT_EQ(optionText(defaults.line, "output"), "out2");
  EXPECT_FALSE(optionGiven(defaults.line, "count"));
  EXPECT_FALSE(optionGiven(defaults.line, "flag"));
  EXPECT_EQ(optionText(defaults.line, "mode"), "");
}

TEST(CommandParse, DashAloneAndWhatFollowsTheEndOfOptionsAreOperands) {
  // The first dash is the operand, the second the value of -o.
  const ParsedCommandLine dash = parsed({"alpha", "-", "-o", "-"});
  ASSERT_EQ(dash.outcome, CommandLineOutcome::run) << dash.fault;
  EXPECT_EQ(dash.line.operands, std::vector<std::string>{"-"});
  EXPECT_EQ(optionText(dash.line, "output"), "-");
  // The "--" itself is dropped. Beta has no --flag, so without the marker this line would be
  // refused.
  const ParsedCommandLine ended = parsed({"beta", "a", "--", "--flag"});
  ASSERT_EQ(ended.outcome, CommandLineOutcome::run) << ended.fault;
  EXPECT_EQ(ended.line.operands, (std::vector<std::string>{"a", "--flag"}));
  // After the marker even --help is a plain operand and asks for nothing.
  const ParsedCommandLine both = parsed({"beta", "--", "-x", "--help"});
  ASSERT_EQ(both.outcome, CommandLineOutcome::run) << both.fault;
  EXPECT_EQ(both.line.operands, (std::vector<std::string>{"-x", "--help"}));
}

TEST(CommandParse, HelpAndVersion) {
  EXPECT_EQ(parsed({"--help"}).outcome, CommandLineOutcome::help);
  // Without a command the pointer stays null, so a caller must test it before reading the name.
  EXPECT_EQ(parsed({"-h"}).line.command, nullptr);
  // Count 99 is above its limit of 9, --bogus is unknown and the operand is missing, yet -h
  // decides the outcome.
  const ParsedCommandLine commandHelp = parsed({"alpha", "--count", "99", "-h", "--bogus"});
  EXPECT_EQ(commandHelp.outcome, CommandLineOutcome::help) << "help wins over a wrong line";
  EXPECT_EQ(commandHelp.line.command->name, "alpha");
  EXPECT_EQ(parsed({"--version"}).outcome, CommandLineOutcome::version);
}

TEST(CommandParse, EachWrongLineHasOneReason) {
  const std::string nameOne = ": name one of alpha and beta";
  // Reasons use the first long name whatever was typed: -o is reported as --output and --folder as
  // --dir. An empty value counts as none, and "4x" is refused whole instead of being read as 4.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "no command" + nameOne},
      {{"gamma"}, "unknown command \"gamma\"" + nameOne},
      {{"--bogus"}, "unknown option \"--bogus\": name a command first, one of alpha and beta"},
      {{"alpha"}, "alpha needs a thing"},
      {{"beta", "a"}, "beta needs two things"},
      {{"beta", "a", "b", "c"}, "unexpected argument \"c\""},
      {{"alpha", "x", "--bogus=1"}, "unknown option \"--bogus\""},
      {{"alpha", "x", "-z"}, "unknown option \"-z\""},
      {{"alpha", "x", "--output"}, "--output needs a value"},
      {{"alpha", "x", "-o"}, "--output needs a value"},
      {{"alpha", "x", "--output="}, "--output needs a value"},
      {{"alpha", "x", "--output", ""}, "--output needs a value"},
      {{"alpha", "x", "--count", "0"}, "--count takes a whole number from 1 to 9, not \"0\""},
      {{"alpha", "x", "--count", "4x"}, "--count takes a whole number from 1 to 9, not \"4x\""},
      {{"alpha", "x", "--mode", "quick"}, "--mode takes fast or slow, not \"quick\""},
      {{"alpha", "x", "--folder="}, "--dir needs a value"},
  };
  for (const auto& [arguments, reason] : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const ParsedCommandLine line = parsed(arguments);
    EXPECT_EQ(line.outcome, CommandLineOutcome::wrong);
    EXPECT_EQ(line.fault, reason);
  }
  // A wrong line still carries its command once that has been recognised.
  EXPECT_EQ(parsed({"beta", "a"}).line.command->name, "beta") << "its help is pointed to";
}

}  // namespace
}  // namespace varlune
