/*
 * Tests alignPair on seeded random word pairs against two slower references: a plain region scan
 * for short words and a grid of running maxima for long ones. A random source fills the score
 * table and draws the words. The alignment then leaves its strings in an Alignment and its grids
 * in the work space, and the helpers compare both with the reference. Checks that read the work
 * space belong between one alignPair call and the next, because the same work space serves every
 * round. The last test takes words of the greatest length, and longer ones, through the same
 * soundness check.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "align/alignment.h"
#include "align/chain_kernels.h"
#include "align/chain_trace.h"
#include "support/alignment_reference.h"
#include "support/maxima_grid_alignment.h"

namespace varlune {
namespace {

// Also the row stride of the score table: 'a' against 'b' is entry 97 * 128 + 98 = 12514. Letter
// codes used in the tests have to stay below it.
constexpr int testLetters = 128;

// All draws come from one generator with a fixed seed, so a round number in a failure message
// leads back to the same pair. Adding or reordering a draw changes every pair after it.
struct RandomPairs {
  std::mt19937 random{20240917};

  // A number from 0 to bound - 1. The bound has to be at least 1, since the distribution needs a
  // range that is not empty.
  int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); }

  // Few letters and few distinct scores, so that equal chain values are common.
  void scoreRandomly(CorrespondenceTable& table) {
    // 0, 50 and 80 are also the thresholds the tests use, so scores that just reach the minimum
    // come up often. 50 stands twice and is drawn two times in six.
    static constexpr std::uint8_t someScores[] = {0, 30, 50, 50, 80, 99};
    const bool fewScores = below(2) == 0;
    // Six letters cover the widest alphabet the tests draw, 2 + below(5) = 6 at most. A wider one
    // would bring in letters that never get a random score.
    for (Letter row = 'a'; row <= 'f'; ++row)
      for (Letter column = 'a'; column <= 'f'; ++column)
        table.matchScores[static_cast<std::size_t>(row) * testLetters + column] =
            fewScores ? someScores[below(6)] : static_cast<std::uint8_t>(below(100));
  }

  // The length runs from 0 to maxLength inclusive, so empty words are among the pairs.
  std::vector<Letter> word(int maxLength, int alphabetSize) {
    std::vector<Letter> letters(static_cast<std::size_t>(below(maxLength + 1)));
    for (Letter& letter : letters) letter = static_cast<Letter>('a' + below(alphabetSize));
    return letters;
  }
};

// Undoes the alignment of one string, which works as long as the words themselves never contain
// gapLetter.
std::vector<Letter> withoutGaps(const std::vector<Letter>& aligned) {
  std::vector<Letter> letters;
  for (Letter letter : aligned)
    if (letter != gapLetter) letters.push_back(letter);
  return letters;
}

// Checks what must hold for any alignment, whichever matches it chose: no letter is lost, added or
// moved, and no position is wasted on two gaps.
void expectSoundAlignment(const std::vector<Letter>& first, const std::vector<Letter>& second,
                          const std::vector<Letter>& alignedFirst,
                          const std::vector<Letter>& alignedSecond) {
  // The loop below indexes both strings by the length of the first, so unequal lengths have to
  // stop the check here.
  ASSERT_EQ(alignedFirst.size(), alignedSecond.size());
  std::size_t matchedPairs = 0;
  for (std::size_t p = 0; p < alignedFirst.size(); ++p) {
    EXPECT_FALSE(alignedFirst[p] == gapLetter && alignedSecond[p] == gapLetter) << p;
    if (alignedFirst[p] != gapLetter && alignedSecond[p] != gapLetter) ++matchedPairs;
  }
  // A matched pair puts two letters into one position and every other letter takes a position of
  // its own. Two words of 5 letters with 4 matches give 5 + 5 - 4 = 6 positions.
  EXPECT_EQ(alignedFirst.size(), first.size() + second.size() - matchedPairs);
  EXPECT_EQ(withoutGaps(alignedFirst), first);
  EXPECT_EQ(withoutGaps(alignedSecond), second);
}

// Compares every cell of the work space with the reference grid. Both count cells from 1; the
// reference keeps a row 0 and a column 0 and has a fixed stride of gridSize, whatever the word
// lengths.
void expectChainGrid(const AlignmentWork& work, std::size_t rows,
                     std::size_t columns, int minimumMatch,
                     const std::vector<std::uint16_t>& expected) {
  for (std::size_t i = 1; i <= rows; ++i) {
    for (std::size_t j = 1; j <= columns; ++j) {
      const auto row = static_cast<int>(i);
      const auto column = static_cast<int>(j);
      ASSERT_EQ(chainAt(work, row, column), expected[i * testing::gridSize + j])
          << "cell " << i << ", " << j;
      // A chain goes on only to cells further down and further right, so a cell in the last row or
      // column has nothing to add. A cell below the minimum starts no chain and also keeps its
      // plain score.
      const bool keepsScore =
          i == rows || j == columns || similarityAt(work, row, column) < minimumMatch;
      if (keepsScore) {
        ASSERT_EQ(chainAt(work, row, column), similarityAt(work, row, column));
      }
    }
  }
}

// The chain value the alignment gives for the verdict is the one at the
// first matched pair of its strings, read from the plain chain grid.
void expectFirstMatchChain(const Alignment& alignment,
                           const std::vector<std::uint16_t>& chainGrid) {
  // Counts of the letters passed so far, so at a matched position they are the cell counted from
  // 1. For "-ANA" over "NAN-" the first match is at p = 1, with row 1 and column 2.
  std::size_t row = 0;
  std::size_t column = 0;
  for (std::size_t p = 0; p < alignment.alignedFirst.size(); ++p) {
    row += alignment.alignedFirst[p] != gapLetter;
    column += alignment.alignedSecond[p] != gapLetter;
    if (alignment.alignedFirst[p] != gapLetter && alignment.alignedSecond[p] != gapLetter) {
      ASSERT_TRUE(alignment.matched);
      ASSERT_EQ(alignment.firstMatchChain, chainGrid[row * testing::gridSize + column]);
      return;
    }
  }
  // Reached only when no position pairs two letters, which includes pairs with an empty word.
  ASSERT_FALSE(alignment.matched);
}

// The trace as the rules tell it, one search of a region after the other,
// over the grids that the alignment left; positions from 1.
std::vector<ChainMatch> matchesBySearches(const AlignmentWork& work, int rows, int columns,
                                          int minimumMatch) {
  // The compact grid has no border and its stride is the column count, so the cells are pushed row
  // by row with nothing between the rows.
  testing::CompactGrid grid{rows, columns, static_cast<std::size_t>(columns), {}};
  std::vector<int> chain;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      grid.similarity.push_back(similarityAt(work, row, column));
      chain.push_back(chainAt(work, row, column));
    }
  }
  std::vector<ChainMatch> matches = testing::traceByRegionScan(grid, chain, minimumMatch);
  // The region scan counts cells from 0, matchesOf from 1.
  for (ChainMatch& match : matches) match = {match.row + 1, match.column + 1};
  return matches;
}

// The matched cells of aligned strings, positions from 1.
std::vector<ChainMatch> matchesOf(const Alignment& alignment) {
  std::vector<ChainMatch> matches;
  int row = 0;
  int column = 0;
  for (std::size_t p = 0; p < alignment.alignedFirst.size(); ++p) {
    row += alignment.alignedFirst[p] != gapLetter;
    column += alignment.alignedSecond[p] != gapLetter;
    if (alignment.alignedFirst[p] != gapLetter && alignment.alignedSecond[p] != gapLetter)
      matches.push_back({row, column});
  }
  return matches;
}

// Writes the cells as text such as "[1,2][2,3]", so that a failed comparison prints both traces in
// full.
std::string shown(const std::vector<ChainMatch>& matches) {
  std::string text;
  for (const ChainMatch& m : matches)
    text += "[" + std::to_string(m.row) + "," + std::to_string(m.column) + "]";
  return text;
}

// Thousands of random pairs at the thresholds the browser allows: the same
// chain values, strings and chain value for the verdict as the region scan.
void expectRegionScanResults() {
  RandomPairs pairs;
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  testing::RegionScanAlignment expected;
  AlignmentWork work = newAlignmentWork();
  Alignment alignment;
  for (int minimumMatch : {0, 50, 80}) {
    for (int round = 0; round < 3000; ++round) {
      // A new table every 20 rounds gives 150 tables per threshold, each tried on 20 pairs.
      if (round % 20 == 0) pairs.scoreRandomly(table);
      const int alphabetSize = 2 + pairs.below(3);
      // Words stay short because the region scan is slow; every hundredth round allows up to 40
      // letters.
      const int maxLength = round % 100 == 0 ? 40 : 12;
      const std::vector<Letter> first = pairs.word(maxLength, alphabetSize);
      const std::vector<Letter> second = pairs.word(maxLength, alphabetSize);
      alignPair(table, first, second, minimumMatch, work, alignment);
      testing::regionScanAlignPair(table, first, second, minimumMatch, expected);

      SCOPED_TRACE(::testing::Message() << "minimumMatch " << minimumMatch << ", round " << round);
      // Reads the grids that alignPair left in `work`, as matchesBySearches does below, so no
      // other alignment may use `work` in between.
      expectChainGrid(work, first.size(), second.size(), minimumMatch, expected.chainGrid);
      ASSERT_EQ(alignment.alignedFirst, expected.alignedFirst);
      ASSERT_EQ(alignment.alignedSecond, expected.alignedSecond);
      expectSoundAlignment(first, second, alignment.alignedFirst, alignment.alignedSecond);
      expectFirstMatchChain(alignment, expected.chainGrid);
      ASSERT_EQ(shown(matchesBySearches(work, static_cast<int>(first.size()),
                                        static_cast<int>(second.size()), minimumMatch)),
                shown(matchesOf(alignment)));
    }
  }
}

// On every instruction set the alignment is built for and this processor
// runs.
TEST(AlignmentAgainstRegionScan, SameChainValuesAndStringsOnRandomPairs) {
  for (std::int64_t target : usableSimdTargets()) {
    SCOPED_TRACE(simdTargetName(target));
    useSimdTarget(target);
    // A fatal assertion in there leaves only that function, so the target is still set back
    // afterwards. Each call seeds its own RandomPairs, which gives every instruction set the same
    // pairs.
    expectRegionScanResults();
    useSimdTarget(0);
  }
}

// Words of up to the longest a list stores, too long for the region scan:
// the same strings and verdict chain value as the alignment with a grid of
// running maxima, on every instruction set.
TEST(AlignmentAgainstMaximaGrid, SameStringsOnLongRandomPairs) {
  for (std::int64_t target : usableSimdTargets()) {
    SCOPED_TRACE(simdTargetName(target));
    useSimdTarget(target);
    RandomPairs pairs;
    CorrespondenceTable table = newCorrespondenceTable(testLetters);
    AlignmentWork work = newAlignmentWork();
    testing::MaximaGridWork maximaWork;
    Alignment alignment;
    Alignment expected;
    for (int minimumMatch : {0, 50, 80}) {
      for (int round = 0; round < 200; ++round) {
        if (round % 10 == 0) pairs.scoreRandomly(table);
        // Every fourth round may reach the longest word; the others stop at 90 letters to keep the
        // test short.
        const int maxLength = round % 4 == 0 ? maxWordLetters : 90;
        // The two words draw their alphabets separately, so one may hold letters that the other
        // cannot have.
        const std::vector<Letter> first = pairs.word(maxLength, 2 + pairs.below(5));
        const std::vector<Letter> second = pairs.word(maxLength, 2 + pairs.below(5));
        alignPair(table, first, second, minimumMatch, work, alignment);
        testing::maximaGridAlignPair(table, first, second, minimumMatch, maximaWork, expected);
        SCOPED_TRACE(::testing::Message() << "minimumMatch " << minimumMatch << ", round " << round);
        ASSERT_EQ(alignment.alignedFirst, expected.alignedFirst);
        ASSERT_EQ(alignment.alignedSecond, expected.alignedSecond);
        ASSERT_EQ(alignment.matched, expected.matched);
        ASSERT_EQ(alignment.firstMatchChain, expected.firstMatchChain);
      }
    }
    useSimdTarget(0);
  }
}

TEST(AlignmentLimits, LongestWordsFitTheGrids) {
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  // With every pair at 99 the best chain takes one match per letter along the diagonal, so the
  // first cell holds the word length times 99.
  std::fill(table.matchScores.begin(), table.matchScores.end(), 99);
  const std::vector<Letter> longest(maxWordLetters, 'a');
  AlignmentWork work = newAlignmentWork();
  Alignment alignment;

  alignPair(table, longest, longest, 0, work, alignment);
  EXPECT_EQ(chainAt(work, 1, 1), maxWordLetters * 99);
  EXPECT_EQ(alignment.firstMatchChain, maxWordLetters * 99);
  EXPECT_EQ(alignment.alignedFirst, longest);
  EXPECT_EQ(alignment.alignedSecond, longest);

  const std::vector<Letter> one{'a'};
  // The same work space now serves a much smaller pair, so values left over from the full grid
  // must not show.
  alignPair(table, longest, one, 50, work, alignment);
  expectSoundAlignment(longest, one, alignment.alignedFirst, alignment.alignedSecond);
  alignPair(table, {}, longest, 50, work, alignment);
  expectSoundAlignment({}, longest, alignment.alignedFirst, alignment.alignedSecond);

  // Letters beyond the grids can only face gaps.
  const std::vector<Letter> tooLong(maxWordLetters + 45, 'a');
  // Only soundness is asked here: all letters have to come back in order, including the 45 past
  // the limit.
  alignPair(table, tooLong, tooLong, 0, work, alignment);
  expectSoundAlignment(tooLong, tooLong, alignment.alignedFirst, alignment.alignedSecond);
}

}  // namespace
}  // namespace varlune
