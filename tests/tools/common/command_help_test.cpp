// The --help texts made from an option table: the layout of one command's
// help, and every help of varlune-cldf within 79 columns naming all of its
// options.
#include "tools/common/command_help.h"

#include <gtest/gtest.h>

#include "tools/cldf/cldf_tool.h"
#include "tools/common/help_checks.h"

namespace varlune {
namespace {

// Compares the help made from an option table with the text expected on the screen. A small
// invented tool fixes the exact layout, wrapping is tried by itself, and the real varlune-cldf
// table then goes through the checks shared by the tools. The first test compares the text whole,
// so any change of spacing or wording in commandHelp has to be made here too.
TEST(CommandHelp, OneCommandsHelpFromItsTable) {
  const ToolSpec tool{
      .name = "tool",
      .exitStatus = "0 done.",
      .commands = {{.name = "run",
                    .summary = "runs a thing",
                    .description = "Runs the thing once, slowly, with every word of this "
                                   "paragraph wrapped at the seventy-ninth column of the screen.",
                    .operands = {{.name = "THING", .help = "what is run"}},
                    .options = {{.names = "-o,--output",
                                 .kind = ValueKind::outputFile,
                                 .valueName = "FILE",
                                 .help = "where it goes"},
                                {.names = "--speed",
                                 .kind = ValueKind::choice,
                                 .choices = {"slow", "fast"},
                                 .defaultValue = "slow",
                                 .help = "how fast"}}}}};
  // The -h line is not in the table; commandHelp adds it. The long names line up because an option
  // without a short one is indented by its width, and the default is appended to the help text.
  EXPECT_EQ(commandHelp(tool, tool.commands.front()),
            "Usage: tool run THING [OPTIONS]\n"
            "runs a thing\n"
            "\n"
            "Runs the thing once, slowly, with every word of this paragraph wrapped at the\n"
            "seventy-ninth column of the screen.\n"
            "\n"
            "Operands:\n"
            "  THING  what is run\n"
            "\n"
            "Options:\n"
            "  -o, --output FILE      where it goes\n"
            "      --speed slow|fast  how fast (default: slow)\n"
            "  -h, --help             show this help and end\n"
            "\n"
            "Exit status: 0 done.\n");
}

TEST(CommandHelp, WrapKeepsWordsWholeAndIndentsTheRest) {
  // At width 9 "one two" fits, while "  three four" would need 12 columns with its indent of 2.
  EXPECT_EQ(wrapText("one two three four", 9, 2), "one two\n  three\n  four");
  EXPECT_EQ(wrapText("unbreakable-word x", 5, 0), "unbreakable-word\nx");
}

TEST(CommandHelp, EveryHelpOfTheCldfToolFitsAndNamesEveryOption) {
  testing::expectHelpOfEveryCommand(cldfToolSpec());
}

}  // namespace
}  // namespace varlune
