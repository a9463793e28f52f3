#include "text/lines.h"

#include <gtest/gtest.h>

#include <string>

namespace varlune {
namespace {

// The first CR, LF or byte 26 ends a line's contents wherever it falls in
// the eight-byte words the search reads, and only those bytes do (their
// neighbours 0, 9, 11, 12, 14, 25 and 27, and bytes with the high bit, do
// not).
TEST(Lines, ContentEndsAtTheFirstLineEndOrByte26) {
  const std::string others = std::string("\t\v\f\x0E\x19\x1B\x8D\x8A\x9A ab", 13);
  for (char end : {'\r', '\n', '\x1A'}) {
    for (std::size_t at = 0; at < 20; ++at) {
      std::string bytes;
      for (std::size_t i = 0; i < at; ++i) bytes.push_back(others[i % others.size()]);
      bytes.push_back(end);
      bytes += "\r\n\x1A" "after";
      EXPECT_EQ(lineContentLength(bytes), at) << static_cast<int>(end);
    }
  }
  EXPECT_EQ(lineContentLength(""), 0u);
  EXPECT_EQ(lineContentLength(others), others.size());
  EXPECT_EQ(lineContentLength(others + others + "xyz"), 2 * others.size() + 3);
}

}  // namespace
}  // namespace varlune
