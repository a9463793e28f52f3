#include "stats/counting.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string_view>
#include <utility>

#include "support/test_names.h"

namespace varlune {
namespace {

constexpr int testLetters = 128;

std::vector<Letter> letters(std::string_view text) {
  return std::vector<Letter>(text.begin(), text.end());
}

using Counts = std::map<std::pair<char, char>, std::uint32_t>;

// Every nonzero count of the table, so that a test also sees counts that
// should not be there.
Counts nonzeroCounts(const CorrespondenceTable& table) {
  Counts counts;
  for (int row = 0; row < table.letterCount; ++row)
    for (int column = 0; column < table.letterCount; ++column)
      if (std::uint32_t n = pairCount(table, row, column); n > 0)
        counts[{static_cast<char>(row), static_cast<char>(column)}] = n;
  return counts;
}

TEST(CountAllPairs, CountsEveryLetterAgainstEveryLetter) {
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  countAllPairs(table, letters("ama"), letters("em"));
  const Counts expected{{{'a', 'e'}, 2}, {{'a', 'm'}, 2}, {{'m', 'e'}, 1}, {{'m', 'm'}, 1}};
  EXPECT_EQ(nonzeroCounts(table), expected);

  countAllPairs(table, letters("ama"), letters("em"));
  const Counts doubled{{{'a', 'e'}, 4}, {{'a', 'm'}, 4}, {{'m', 'e'}, 2}, {{'m', 'm'}, 2}};
  EXPECT_EQ(nonzeroCounts(table), doubled);
}

TEST(CountAllPairs, CaseMakesDifferentLetters) {
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  countAllPairs(table, letters("Aa"), letters("e"));
  const Counts expected{{{'A', 'e'}, 1}, {{'a', 'e'}, 1}};
  EXPECT_EQ(nonzeroCounts(table), expected);
}

TEST(CountAllPairs, EmptyWordsAndLettersWithoutAPlaceAddNothing) {
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  countAllPairs(table, letters(""), letters("abc"));
  countAllPairs(table, letters("abc"), letters(""));
  EXPECT_TRUE(nonzeroCounts(table).empty());

  countAllPairs(table, std::vector<Letter>{'a', 200, unknownLetter},
                std::vector<Letter>{unknownLetter, 'e', 128});
  const Counts expected{{{'a', 'e'}, 1}};
  EXPECT_EQ(nonzeroCounts(table), expected);
}

struct AlignedCase {
  std::string_view first;
  std::string_view second;
  Counts expected;
};

void PrintTo(const AlignedCase& c, std::ostream* out) {
  *out << '"' << c.first << "\" / \"" << c.second << '"';
}

class CountAlignedPairs : public ::testing::TestWithParam<AlignedCase> {};

TEST_P(CountAlignedPairs, CountsAlongTheAlignmentAndAroundGaps) {
  const AlignedCase& c = GetParam();
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  countAlignedPairs(table, letters(c.first), letters(c.second));
  EXPECT_EQ(nonzeroCounts(table), c.expected);
}

// A space in the strings is a gap and a letter of the table.
INSTANTIATE_TEST_SUITE_P(
    SecondPass, CountAlignedPairs,
    ::testing::Values(
        AlignedCase{"", "", {}},
        AlignedCase{"ab", "xy", {{{'a', 'x'}, 2}, {{'b', 'y'}, 2}}},
        AlignedCase{"ab c",
                    "x yz",
                    {{{'a', 'x'}, 2}, {{'c', 'z'}, 2}, {{'b', ' '}, 2}, {{' ', 'y'}, 2},
                     {{'b', 'y'}, 2}, {{'b', 'x'}, 1}, {{'c', 'y'}, 1}}},
        AlignedCase{"sta", " ta", {{{'s', ' '}, 2}, {{'s', 't'}, 1}, {{'t', 't'}, 2}, {{'a', 'a'}, 2}}},
        AlignedCase{"ab   ",
                    "  xyz",
                    {{{'a', ' '}, 2}, {{'b', ' '}, 2}, {{' ', 'x'}, 2}, {{' ', 'y'}, 2},
                     {{' ', 'z'}, 2}, {{'a', 'x'}, 2}, {{'a', 'y'}, 2}, {{'a', 'z'}, 2},
                     {{'b', 'x'}, 2}, {{'b', 'y'}, 2}, {{'b', 'z'}, 2}}},
        AlignedCase{"abc  d",
                    "x  yzw",
                    {{{'a', 'x'}, 2}, {{'d', 'w'}, 2}, {{'b', ' '}, 2}, {{'c', ' '}, 2},
                     {{' ', 'y'}, 2}, {{' ', 'z'}, 2}, {{'b', 'y'}, 2}, {{'b', 'z'}, 2},
                     {{'c', 'y'}, 2}, {{'c', 'z'}, 2}, {{'b', 'x'}, 1}, {{'c', 'x'}, 1},
                     {{'d', 'y'}, 1}, {{'d', 'z'}, 1}}},
        AlignedCase{"a b",
                    "x y",
                    {{{'a', 'x'}, 2}, {{'b', 'y'}, 2}, {{' ', ' '}, 1}, {{' ', 'x'}, 1},
                     {{' ', 'y'}, 1}, {{'a', ' '}, 1}, {{'b', ' '}, 1}}},
        AlignedCase{"ab", "x ", {{{'a', 'x'}, 2}, {{'b', ' '}, 2}, {{'b', 'x'}, 1}}},
        // The search beside a gap stops at a matched pair.
        AlignedCase{"ab ",
                    " xy",
                    {{{'a', ' '}, 2}, {{' ', 'y'}, 2}, {{'a', 'x'}, 1}, {{'b', 'x'}, 2},
                     {{'b', 'y'}, 1}}}),
    [](const ::testing::TestParamInfo<AlignedCase>& info) {
      return testing_names::pairName(info.param.first, info.param.second);
    });

TEST(CountAlignedPairsEdges, LettersWithoutAPlaceAndUnequalLengths) {
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  countAlignedPairs(table, std::vector<Letter>{'a', 200}, std::vector<Letter>{'x', gapLetter});
  countAlignedPairs(table, letters("by"), letters("b"));
  const Counts expected{{{'a', 'x'}, 2}, {{'b', 'b'}, 2}};
  EXPECT_EQ(nonzeroCounts(table), expected);
}

}  // namespace
}  // namespace varlune
