/*
 * Checks how an alignment's first chain value and its length turn into a relatedness number and a
 * sentence. Each case builds the Alignment by hand, without running an aligner, and the one test
 * body checks the number, the sentence taken from the alignment and the sentence taken from the
 * expected number.
 */
#include "align/verdict.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "support/test_names.h"

namespace varlune {
namespace {

// Turns each char into one Letter, so the case texts must keep to one-byte letters, with both
// sides equally long.
std::vector<Letter> letters(std::string_view text) {
  return std::vector<Letter>(text.begin(), text.end());
}

struct VerdictCase {
  std::string_view alignedFirst;  // a space marks a gap
  std::string_view alignedSecond;
  // When false, the chain value must not count: both such cases carry 7000 and still expect -100.
  bool matched;
  std::uint16_t chainValue;  // at the first matched pair
  int relatedness;
  std::string_view verdict;
};

void PrintTo(const VerdictCase& c, std::ostream* out) {
  *out << '"' << c.alignedFirst << "\" / \"" << c.alignedSecond << "\" value " << c.chainValue;
}

class Verdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdict, ReadsTheFirstMatchedChainOverTheAlignedLength) {
  const VerdictCase& c = GetParam();
  const Alignment alignment{letters(c.alignedFirst), letters(c.alignedSecond), c.matched,
                            c.chainValue};
  EXPECT_EQ(relatednessOf(alignment), c.relatedness);
  EXPECT_EQ(verdictSentenceOf(alignment), c.verdict);
  EXPECT_EQ(verdictSentence(c.relatedness), c.verdict);
}

constexpr std::string_view noIdea = "I have no idea whether they are related or not";

// The matched cases fit 4 * (value / length - 50), rounded and held within 100: 315 over 6 letters
// is 52.5, which gives 10, and 421 over 8 is 52.625, which gives 10.5 and so 11. These two also
// mark the border between having no idea and being sure.
INSTANTIATE_TEST_SUITE_P(
    Cases, Verdict,
    ::testing::Values(
        VerdictCase{"abcdef", "abcdef", true, 315, 10, noIdea},
        VerdictCase{"abcdef", "abcdef", true, 285, -10, noIdea},
        VerdictCase{"abcdefgh", "abcdefgh", true, 421, 11, "I am 11% sure that they ARE related"},
        VerdictCase{"abcdefgh", "abcdefgh", true, 379, -11,
                    "I am 11% sure that they are NOT related"},
        VerdictCase{"a", "b", true, 99, 100, "I am 100% sure that they ARE related"},
        // A space against the first letter: the counts are 1 and 2.
        VerdictCase{" ANA", "NAN ", true, 170, -30, "I am 30% sure that they are NOT related"},
        VerdictCase{"ab  ", "  xy", false, 7000, -100, "I am 100% sure that they are NOT related"},
        VerdictCase{"", "", false, 7000, -100, "I am 100% sure that they are NOT related"}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) {
      return testing_names::pairName(info.param.alignedFirst, info.param.alignedSecond) +
             "_value" + std::to_string(info.param.chainValue);
    });

}  // namespace
}  // namespace varlune
