// Option values as every tool reads them: "--name=value", "--name value",
// and whole numbers in a range.
#include "tools/common/option_values.h"

#include <gtest/gtest.h>

namespace varlune {
namespace {

// Walks one argument list by hand with optionName and optionValue, which share the index next,
// then puts wholeNumberOption through accepted and refused texts. A caller's loop relies on where
// next stands after each call, so it is checked every time.
TEST(OptionValues, ValueAfterTheEqualsSignOrInTheNextArgument) {
  const std::vector<std::string> arguments = {"--form=segments", "--out", "dir", "--pass=",
                                              "--last"};
  std::size_t next = 0;
  std::string value;
  EXPECT_EQ(optionName(arguments[next]), "--form");
  ASSERT_TRUE(optionValue(arguments, next, value));
  EXPECT_EQ(value, "segments");
  EXPECT_EQ(next, 0u);

  next = 1;
  EXPECT_EQ(optionName(arguments[next]), "--out");
  ASSERT_TRUE(optionValue(arguments, next, value));
  EXPECT_EQ(value, "dir");
  // The index now stands on the value itself, so a loop that adds one goes on with "--pass=" and
  // does not read "dir" as an argument.
  EXPECT_EQ(next, 2u);

  next = 3;
  ASSERT_TRUE(optionValue(arguments, next, value));
  // An empty value after "=" is still a value: the call succeeds and "--last" is not taken in its
  // place.
  EXPECT_EQ(value, "");
  EXPECT_EQ(next, 3u);

  next = 4;
  EXPECT_FALSE(optionValue(arguments, next, value));
  EXPECT_EQ(next, 4u);
}

TEST(OptionValues, WholeNumberInRangeOrTheReason) {
  struct Case {
    std::string value;
    bool taken;
  };
  // Both ends of 1 to 8 are taken. A sign, a leading blank, trailing letters and a number too
  // large for an int are all refused.
  const Case cases[] = {{"1", true}, {"8", true}, {"0", false}, {"9", false}, {"", false},
                        {"+3", false}, {"3x", false}, {" 3", false},
                        {"99999999999999999999", false}};
  for (const Case& c : cases) {
    // -7 lies outside the range, so a refused value that was written anyway would show.
    int target = -7;
    std::string reason;
    EXPECT_EQ(wholeNumberOption("--threads", c.value, 1, 8, target, &reason), c.taken) << c.value;
    if (c.taken) {
      EXPECT_EQ(target, std::stoi(c.value));
    } else {
      EXPECT_EQ(target, -7);
      EXPECT_EQ(reason, "--threads takes a whole number from 1 to 8, not \"" + c.value + "\"");
    }
  }
  int target = 0;
  // The reason may be left out with a null pointer, and the value is refused all the same.
  EXPECT_FALSE(wholeNumberOption("--pass", "3", 1, 2, target, nullptr));
}

}  // namespace
}  // namespace varlune
