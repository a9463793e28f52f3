// TSV cells as both tools write them: the escapes, and reading them back.
#include "tools/common/tsv_escape.h"

#include <gtest/gtest.h>

namespace varlune {
namespace {

TEST(TsvEscape, BreakingCharactersAreEscapedAndReadBack) {
  struct Case {
    std::string text;
    std::string cell;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"a\tb", "a\\tb"},
      {"line\nend\r", "line\\nend\\r"},
      {"back\\slash", "back\\\\slash"},
      {"\\t", "\\\\t"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string cell = "x";
    appendEscaped(cell, c.text);
    EXPECT_EQ(cell, "x" + c.cell);
    EXPECT_EQ(unescapeCell(c.cell), c.text) << c.cell;
  }
}

TEST(TsvEscape, UnknownEscapesAndATrailingBackslashKeepTheirCharacters) {
  EXPECT_EQ(unescapeCell("\\-"), "-");
  EXPECT_EQ(unescapeCell("end\\"), "end\\");
}

}  // namespace
}  // namespace varlune
