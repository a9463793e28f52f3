// What reaches the terminal of the data: every control byte, bidirectional
// control and byte that is no UTF-8 escaped visibly, letters as they are,
// and a quoted cell cut to a readable length.
#include "tools/common/say.h"

#include <gtest/gtest.h>

namespace varlune {
namespace {

TEST(Say, ControlBytesAndBidiControlsAreEscapedVisibly) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain Sôya ku'ani", "plain Sôya ku'ani"},
      {"\x1b]0;title\x07\x1b[2J", "\\x1B]0;title\\x07\\x1B[2J"},
      {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
      {"del\x7f", "del\\x7F"},
      {"c1 \xc2\x85 \xc2\x9b", "c1 \\u0085 \\u009B"},
      {"abc\xe2\x80\xae" "fed", "abc\\u202Efed"},
      {"\xe2\x81\xa6x\xe2\x81\xa9 \xe2\x80\x8f \xd8\x9c", "\\u2066x\\u2069 \\u200F \\u061C"},
      {"line\xe2\x80\xa8sep", "line\\u2028sep"},
      {"latin1 \xe9t\xe9 \xff", "latin1 \\xE9t\\xE9 \\xFF"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(visibleText(text), shown) << shown;
}

TEST(Say, AQuotedCellIsCutToAReadableLength) {
  EXPECT_EQ(quotedText("short"), "\"short\"");
  const std::string exactly(quotedTextLimit, 'x');
  EXPECT_EQ(quotedText(exactly), "\"" + exactly + "\"");
  EXPECT_EQ(quotedText(exactly + "y"), "\"" + exactly + "...\"");
  // Counted in characters: a letter of two bytes is not cut in half.
  std::string accents;
  for (std::size_t i = 0; i < quotedTextLimit + 5; ++i) accents += "é";
  const std::string quoted = quotedText(accents);
  EXPECT_EQ(quoted.size(), 1 + 2 * quotedTextLimit + 3 + 1);
  EXPECT_EQ(visibleText(quoted), quoted);
}

}  // namespace
}  // namespace varlune
