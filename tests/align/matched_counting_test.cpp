/*
 * Counts the letter pairs of randomly aligned words in two ways and requires equal tables.
 * alignPair produces the aligned strings; one way counts them directly, the other rebuilds the
 * matched cells from them and passes these with the unaligned words to countMatchedPair, whose
 * grid is then added to a new table. Both ways start from the same alignment, so the test judges
 * the counting and not the choice of alignment.
 */
#include "align/matched_counting.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "align/alignment.h"
#include "stats/counting.h"
#include "support/counting_reference.h"

namespace varlune {
namespace {

// Letters 'a' on, and now and then one without a place in a table of
// `letterCount` letters.
std::vector<Letter> randomWord(std::mt19937& random, int longest, int alphabet) {
  // The length may be 0, so empty words take part on either side.
  std::uniform_int_distribution<int> length(0, longest);
  std::uniform_int_distribution<int> pick(0, 29);
  std::uniform_int_distribution<int> letter(0, alphabet - 1);
  std::vector<Letter> word(static_cast<std::size_t>(length(random)));
  for (Letter& l : word) {
    const int p = pick(random);
    // Of the 30 values of p, 0 gives the unknown letter and 1 gives letter 120, which is above the
    // table size of 110 but below that of 128. The other letters end at 'a' + 6 = 103, inside
    // both.
    l = p == 0 ? unknownLetter : p == 1 ? Letter{120} : static_cast<Letter>('a' + letter(random));
  }
  return word;
}

// Pairs aligned at every threshold the browser allows, small and long: the
// counts from the matched cells are the plain rule's counts of the strings.
TEST(MatchedCounting, CountsEqualThoseOfTheAlignedStrings) {
  std::mt19937 random(77);
  for (int letterCount : {110, 128}) {
    CorrespondenceTable scores = newCorrespondenceTable(letterCount);
    std::uniform_int_distribution<int> score(0, 99);
    AlignmentWork work = newAlignmentWork();
    Alignment alignment;
    for (int round = 0; round < 3000; ++round) {
      if (round % 50 == 0)
        for (std::uint8_t& s : scores.matchScores) s = static_cast<std::uint8_t>(score(random));
      // Runs through 0, 40 and 80 in turn; round 80, one of the long rounds, has 80 % 3 = 2 and so
      // uses 80.
      const int minimumMatch = (round % 3) * 40;
      const int longest = round % 40 == 0 ? maxWordLetters : 14;
      const std::vector<Letter> first = randomWord(random, longest, 3 + round % 5);
      const std::vector<Letter> second = randomWord(random, longest, 3 + round % 5);
      alignPair(scores, first, second, minimumMatch, work, alignment);
      CorrespondenceTable expected = newCorrespondenceTable(letterCount);
      testing::countAlignedPairs(expected, alignment.alignedFirst, alignment.alignedSecond);

      std::vector<MatchedCell> cells;
      // Both indexes start at -1 because they advance before they are used. For "ab" plus a gap
      // over a gap plus "xy", p = 1 gives row 1 and column 0, the one matched cell.
      int row = -1;
      int column = -1;
      for (std::size_t p = 0; p < alignment.alignedFirst.size(); ++p) {
        row += alignment.alignedFirst[p] != gapLetter;
        column += alignment.alignedSecond[p] != gapLetter;
        // With a letter on both sides, both indexes have advanced at least once, so -1 never
        // reaches the casts to unsigned bytes.
        if (alignment.alignedFirst[p] != gapLetter && alignment.alignedSecond[p] != gapLetter)
          cells.push_back({static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column)});
      }
      // Grid and table are new in each round, so the comparison covers this pair's counts alone.
      CountGrid grid;
      prepareCountGrid(grid, letterCount);
      countMatchedPair(grid, first, second, cells);
      CorrespondenceTable counted = newCorrespondenceTable(letterCount);
      addGridToTable(grid, counted);
      ASSERT_EQ(counted.pairCounts, expected.pairCounts)
          << "round " << round << ", " << first.size() << "x" << second.size() << ", "
          << cells.size() << " matched";
    }
  }
}

}  // namespace
}  // namespace varlune
