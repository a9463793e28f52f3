/*
 * Counts how often letters of two words meet and checks the resulting tables cell by cell.
 * Counting every letter against every letter goes through a count grid that is then added to a
 * table; it is held against small worked examples and, for random words, against a plain loop over
 * the cells. Counting along an alignment runs on strings that already carry their gaps. The small
 * examples turn a table into a map of its nonzero cells before comparing, so a stray count fails a
 * test just as a missing one does.
 */
#include "stats/counting.h"

#include <gtest/gtest.h>

#include "align/chain_kernels.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <random>
#include <span>
#include <string_view>
#include <utility>

#include "support/test_names.h"
#include "support/counting_reference.h"

namespace varlune {
namespace {

// Codes 0 to 127 have a place, so 128 is the first code outside the table.
constexpr int testLetters = 128;

// Each char becomes one letter code and UTF-8 is not decoded, so the texts must be plain ASCII.
std::vector<Letter> letters(std::string_view text) {
  return std::vector<Letter>(text.begin(), text.end());
}

// The first pass's counting of one pair, added to a table.
void countIntoTable(CorrespondenceTable& table, std::span<const Letter> first,
                    std::span<const Letter> second) {
  // The grid starts new for each pair and takes its size from the table. It must be prepared
  // before counting, and the table sees nothing until the grid is added; that step adds to the
  // counts already there.
  CountGrid grid;
  prepareCountGrid(grid, table.letterCount);
  countAllPairs(grid, first, second);
  addGridToTable(grid, table);
}

using Counts = std::map<std::pair<char, char>, std::uint32_t>;

// Every nonzero count of the table, so that a test also sees counts that
// should not be there.
Counts nonzeroCounts(const CorrespondenceTable& table) {
  // The keys are chars, so the table must be small enough that two codes never become the same
  // char. With testLetters they stay within 0 to 127.
  Counts counts;
  for (int row = 0; row < table.letterCount; ++row)
    for (int column = 0; column < table.letterCount; ++column)
      if (std::uint32_t n = pairCount(table, row, column); n > 0)
        counts[{static_cast<char>(row), static_cast<char>(column)}] = n;
  return counts;
}

TEST(CountAllPairs, CountsEveryLetterAgainstEveryLetter) {
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  countIntoTable(table, letters("ama"), letters("em"));
  // The two a's of "ama" each meet e and m once, which gives 2 and 2, and the single m gives 1 and
  // 1: 3 x 2 = 6 meetings in all.
  const Counts expected{{{'a', 'e'}, 2}, {{'a', 'm'}, 2}, {{'m', 'e'}, 1}, {{'m', 'm'}, 1}};
  EXPECT_EQ(nonzeroCounts(table), expected);

  // The same pair again must add to the table rather than replace what it holds, so every count
  // doubles.
  countIntoTable(table, letters("ama"), letters("em"));
  const Counts doubled{{{'a', 'e'}, 4}, {{'a', 'm'}, 4}, {{'m', 'e'}, 2}, {{'m', 'm'}, 2}};
  EXPECT_EQ(nonzeroCounts(table), doubled);
}

TEST(CountAllPairs, CaseMakesDifferentLetters) {
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  countIntoTable(table, letters("Aa"), letters("e"));
  const Counts expected{{{'A', 'e'}, 1}, {{'a', 'e'}, 1}};
  EXPECT_EQ(nonzeroCounts(table), expected);
}

TEST(CountAllPairs, EmptyWordsAndLettersWithoutAPlaceAddNothing) {
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  countIntoTable(table, letters(""), letters("abc"));
  countIntoTable(table, letters("abc"), letters(""));
  EXPECT_TRUE(nonzeroCounts(table).empty());

  // Of the nine meetings only a with e has a place on both sides. The codes 200 and 128 lie past
  // the last code, 127, and an unknown letter must not reach a cell either.
  countIntoTable(table, std::vector<Letter>{'a', 200, unknownLetter},
                std::vector<Letter>{unknownLetter, 'e', 128});
  const Counts expected{{{'a', 'e'}, 1}};
  EXPECT_EQ(nonzeroCounts(table), expected);
}

// Words of every length a list can store (255 letters) and a little longer,
// with repeated letters, letters beyond ASCII, letters outside the table and
// unknown letters, in a table of the usual size and in one whose letters
// span too many codes for a histogram row: on every instruction set the
// histograms give exactly the counts of the cell-by-cell loop.
void expectCellByCellCounts(int extraLetters) {
  // The fixed seed gives the same words on each run, so a mismatch can be reproduced.
  std::mt19937 random(2027);
  // Length 0 is included, so empty words turn up among the random ones as well.
  std::uniform_int_distribution<int> length(0, 255 + 20);
  std::uniform_int_distribution<int> kind(0, 19);
  std::uniform_int_distribution<int> plain('a', 'f');
  std::uniform_int_distribution<int> extra(firstExtraLetter, firstExtraLetter + extraLetters);
  auto randomWord = [&] {
    std::vector<Letter> word(static_cast<std::size_t>(length(random)));
    for (Letter& letter : word) {
      const int k = kind(random);
      // Of 20 equally likely values one gives an unknown letter, three an extra letter and sixteen
      // a letter from a to f. With only six plain letters, longer words repeat them many times.
      letter = static_cast<Letter>(k == 0 ? unknownLetter : k < 4 ? extra(random) : plain(random));
    }
    return word;
  };
  std::vector<std::vector<Letter>> words(2000);
  for (std::vector<Letter>& word : words) word = randomWord();
  // One extra code lies beyond the table, so it has no place in it.
  CorrespondenceTable byCell = newCorrespondenceTable(firstExtraLetter + extraLetters);
  // Neighbouring words form the pairs, 0 with 1, 2 with 3 and so on, which makes 1000 pairs of the
  // 2000 words.
  for (std::size_t pair = 0; pair + 1 < words.size(); pair += 2)
    testing::countAllPairsCellByCell(byCell, words[pair], words[pair + 1]);
  // Two empty tables would also be equal, so the reference must have counted something. The
  // letters a to f fill at most 6 x 6 = 36 cells, so more than 100 also proves that extra letters
  // were counted.
  EXPECT_GT(std::count_if(byCell.pairCounts.begin(), byCell.pairCounts.end(),
                          [](std::uint32_t count) { return count > 0; }),
            100);
  for (std::int64_t target : usableSimdTargets()) {
    SCOPED_TRACE(simdTargetName(target));
    // The instruction set is a setting outside the table and the grid, so it has to be chosen
    // before the counting starts and set back to 0 before the next round.
    useSimdTarget(target);
    // Counting adds up, so each instruction set needs a new table; a shared one would hold the
    // counts of the earlier sets too.
    CorrespondenceTable byHistogram = newCorrespondenceTable(firstExtraLetter + extraLetters);
    for (std::size_t pair = 0; pair + 1 < words.size(); pair += 2)
      countIntoTable(byHistogram, words[pair], words[pair + 1]);
    // An EXPECT lets the function go on after a mismatch, so the setting below is still put back;
    // an ASSERT would return before it.
    EXPECT_EQ(byHistogram.pairCounts, byCell.pairCounts);
    useSimdTarget(0);
  }
}

TEST(CountAllPairs, HistogramsGiveTheCellByCellCounts) {
  for (int extraLetters : {40, 1100}) expectCellByCellCounts(extraLetters);
}

// Two strings of equal length as an alignment leaves them, with the complete set of nonzero counts
// they must give.
struct AlignedCase {
  std::string_view first;
  std::string_view second;
  Counts expected;
};

// GoogleTest finds this by the type of its argument and uses it to show the case in messages, so
// it must stay in the namespace of AlignedCase.
void PrintTo(const AlignedCase& c, std::ostream* out) {
  *out << '"' << c.first << "\" / \"" << c.second << '"';
}

class CountAlignedPairs : public ::testing::TestWithParam<AlignedCase> {};

// For "sta" against " ta" the pairs s-gap, t-t and a-a get 2 each. The s beside the gap also gets
// 1 with the t that follows on the other side, a weaker link than sharing a position.
TEST_P(CountAlignedPairs, CountsAlongTheAlignmentAndAroundGaps) {
  const AlignedCase& c = GetParam();
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  testing::countAlignedPairs(table, letters(c.first), letters(c.second));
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
      // GoogleTest needs a distinct name without spaces for each case, while these strings hold
      // gaps and one pair is empty, so they cannot serve as names unchanged.
      return testing_names::pairName(info.param.first, info.param.second);
    });

TEST(CountAlignedPairsEdges, LettersWithoutAPlaceAndUnequalLengths) {
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  // The second position pairs a code outside the table with a gap and must add nothing, although
  // the gap itself has a place.
  testing::countAlignedPairs(table, std::vector<Letter>{'a', 200}, std::vector<Letter>{'x', gapLetter});
  // Only the first position exists in both words, so b-b gets 2 and the y left over is not
  // counted.
  testing::countAlignedPairs(table, letters("by"), letters("b"));
  const Counts expected{{{'a', 'x'}, 2}, {{'b', 'b'}, 2}};
  EXPECT_EQ(nonzeroCounts(table), expected);
}

}  // namespace
}  // namespace varlune
