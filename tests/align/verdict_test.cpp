#include "align/verdict.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "support/test_names.h"

namespace varlune {
namespace {

std::vector<Letter> letters(std::string_view text) {
  return std::vector<Letter>(text.begin(), text.end());
}

struct VerdictCase {
  std::string_view alignedFirst;  // a space marks a gap
  std::string_view alignedSecond;
  int row;  // the first matched cell, where the chain value is put
  int column;
  std::uint16_t chainValue;
  int relatedness;
  std::string_view verdict;
};

void PrintTo(const VerdictCase& c, std::ostream* out) {
  *out << '"' << c.alignedFirst << "\" / \"" << c.alignedSecond << "\" value " << c.chainValue;
}

class Verdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdict, ReadsTheFirstMatchedCellOverTheAlignedLength) {
  const VerdictCase& c = GetParam();
  CorrespondenceTable table = newCorrespondenceTable(128);
  // Every other cell holds a value that would give another verdict.
  std::fill(table.chainGrid.begin(), table.chainGrid.end(), std::uint16_t{7000});
  table.chainGrid[static_cast<std::size_t>(c.row) * gridSize + c.column] = c.chainValue;
  const std::vector<Letter> first = letters(c.alignedFirst);
  const std::vector<Letter> second = letters(c.alignedSecond);
  EXPECT_EQ(relatednessOf(table, first, second), c.relatedness);
  EXPECT_EQ(judgeRelatedness(table, first, second), c.verdict);
}

constexpr std::string_view noIdea = "I have no idea whether they are related or not";

INSTANTIATE_TEST_SUITE_P(
    Cases, Verdict,
    ::testing::Values(
        VerdictCase{"abcdef", "abcdef", 1, 1, 315, 10, noIdea},
        VerdictCase{"abcdef", "abcdef", 1, 1, 285, -10, noIdea},
        VerdictCase{"abcdefgh", "abcdefgh", 1, 1, 421, 11, "I am 11% sure that they ARE related"},
        VerdictCase{"abcdefgh", "abcdefgh", 1, 1, 379, -11,
                    "I am 11% sure that they are NOT related"},
        VerdictCase{"a", "b", 1, 1, 99, 100, "I am 100% sure that they ARE related"},
        // A space against the first letter: the counts are 1 and 2.
        VerdictCase{" ANA", "NAN ", 1, 2, 170, -30, "I am 30% sure that they are NOT related"},
        VerdictCase{"ab  ", "  xy", 1, 1, 7000, -100, "I am 100% sure that they are NOT related"},
        VerdictCase{"", "", 1, 1, 7000, -100, "I am 100% sure that they are NOT related"}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) {
      return testing_names::pairName(info.param.alignedFirst, info.param.alignedSecond) +
             "_value" + std::to_string(info.param.chainValue);
    });

}  // namespace
}  // namespace varlune
