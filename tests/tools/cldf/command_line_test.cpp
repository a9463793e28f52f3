// The command lines that parse, and what they ask for; the refusals are
// checked on the tool itself (tests/e2e/cldf).
#include "tools/cldf/command_line.h"

#include <gtest/gtest.h>

namespace varlune {
namespace {

TEST(CldfCommandLine, OptionsAnywhereInBothSpellings) {
  CldfCommandLine line;
  std::string err;
  ASSERT_TRUE(parseCldfCommandLine({"lists", "--form=segments", "data", "a", "--concepts", "all",
                                    "b", "--out", "lists"},
                                   line, &err))
      << err;
  EXPECT_EQ(line.subcommand, CldfSubcommand::lists);
  EXPECT_EQ(line.dataset, "data");
  EXPECT_EQ(line.firstLanguage, "a");
  EXPECT_EQ(line.secondLanguage, "b");
  EXPECT_EQ(line.column, FormColumn::segments);
  EXPECT_EQ(line.concepts, ConceptSelection::all);
  EXPECT_EQ(line.outputFolder, "lists");

  ASSERT_TRUE(parseCldfCommandLine({"lists", "data", "a", "b"}, line, &err)) << err;
  EXPECT_EQ(line.column, FormColumn::form);
  EXPECT_EQ(line.concepts, ConceptSelection::shared);
  EXPECT_EQ(line.outputFolder, ".");

  // After "--" a language may begin with a dash; "-" alone is an operand.
  ASSERT_TRUE(parseCldfCommandLine({"lists", "data", "--", "-x", "--out"}, line, &err)) << err;
  EXPECT_EQ(line.firstLanguage, "-x");
  EXPECT_EQ(line.secondLanguage, "--out");
  ASSERT_TRUE(parseCldfCommandLine({"languages", "-", "--output=t.tsv"}, line, &err)) << err;
  EXPECT_EQ(line.dataset, "-");
  EXPECT_EQ(line.outputFile, "t.tsv");

  EXPECT_FALSE(parseCldfCommandLine({"lists", "data", "a", "b", "--out="}, line, &err));
  EXPECT_EQ(err, "option --out needs a value");
}

}  // namespace
}  // namespace varlune
