#include <gtest/gtest.h>

#include <random>

#include "align/alignment.h"
#include "support/region_scan_alignment.h"

namespace varlune {
namespace {

constexpr int testLetters = 128;

struct RandomPairs {
  std::mt19937 random{20240917};

  int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); }

  // Few letters and few distinct scores, so that equal chain values are common.
  void scoreRandomly(CorrespondenceTable& table) {
    static constexpr std::uint8_t someScores[] = {0, 30, 50, 50, 80, 99};
    const bool fewScores = below(2) == 0;
    for (Letter row = 'a'; row <= 'f'; ++row)
      for (Letter column = 'a'; column <= 'f'; ++column)
        table.matchScores[static_cast<std::size_t>(row) * testLetters + column] =
            fewScores ? someScores[below(6)] : static_cast<std::uint8_t>(below(100));
  }

  std::vector<Letter> word(int maxLength, int alphabetSize) {
    std::vector<Letter> letters(static_cast<std::size_t>(below(maxLength + 1)));
    for (Letter& letter : letters) letter = static_cast<Letter>('a' + below(alphabetSize));
    return letters;
  }
};

std::vector<Letter> withoutGaps(const std::vector<Letter>& aligned) {
  std::vector<Letter> letters;
  for (Letter letter : aligned)
    if (letter != gapLetter) letters.push_back(letter);
  return letters;
}

void expectSoundAlignment(const std::vector<Letter>& first, const std::vector<Letter>& second,
                          const std::vector<Letter>& alignedFirst,
                          const std::vector<Letter>& alignedSecond) {
  ASSERT_EQ(alignedFirst.size(), alignedSecond.size());
  std::size_t matchedPairs = 0;
  for (std::size_t p = 0; p < alignedFirst.size(); ++p) {
    EXPECT_FALSE(alignedFirst[p] == gapLetter && alignedSecond[p] == gapLetter) << p;
    if (alignedFirst[p] != gapLetter && alignedSecond[p] != gapLetter) ++matchedPairs;
  }
  EXPECT_EQ(alignedFirst.size(), first.size() + second.size() - matchedPairs);
  EXPECT_EQ(withoutGaps(alignedFirst), first);
  EXPECT_EQ(withoutGaps(alignedSecond), second);
}

void expectChainGrid(const AlignmentWork& work, std::size_t rows,
                     std::size_t columns, int minimumMatch,
                     const std::vector<std::uint16_t>& expected) {
  for (std::size_t i = 1; i <= rows; ++i) {
    for (std::size_t j = 1; j <= columns; ++j) {
      const std::size_t cell = i * gridSize + j;
      ASSERT_EQ(work.chainGrid[cell], expected[cell]) << "cell " << i << ", " << j;
      const bool keepsScore =
          i == rows || j == columns || work.similarityGrid[cell] < minimumMatch;
      if (keepsScore) {
        ASSERT_EQ(work.chainGrid[cell], work.similarityGrid[cell]);
      }
    }
  }
}

// The chain value the alignment gives for the verdict is the one at the
// first matched pair of its strings, read from the plain chain grid.
void expectFirstMatchChain(const Alignment& alignment,
                           const std::vector<std::uint16_t>& chainGrid) {
  std::size_t row = 0;
  std::size_t column = 0;
  for (std::size_t p = 0; p < alignment.alignedFirst.size(); ++p) {
    row += alignment.alignedFirst[p] != gapLetter;
    column += alignment.alignedSecond[p] != gapLetter;
    if (alignment.alignedFirst[p] != gapLetter && alignment.alignedSecond[p] != gapLetter) {
      ASSERT_TRUE(alignment.matched);
      ASSERT_EQ(alignment.firstMatchChain, chainGrid[row * gridSize + column]);
      return;
    }
  }
  ASSERT_FALSE(alignment.matched);
}

TEST(AlignmentAgainstRegionScan, SameChainValuesAndStringsOnRandomPairs) {
  RandomPairs pairs;
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  testing::RegionScanAlignment expected;
  AlignmentWork work = newAlignmentWork();
  Alignment alignment;
  for (int minimumMatch : {0, 50, 80}) {
    for (int round = 0; round < 3000; ++round) {
      if (round % 20 == 0) pairs.scoreRandomly(table);
      const int alphabetSize = 2 + pairs.below(3);
      const int maxLength = round % 100 == 0 ? 40 : 12;
      const std::vector<Letter> first = pairs.word(maxLength, alphabetSize);
      const std::vector<Letter> second = pairs.word(maxLength, alphabetSize);
      alignPair(table, first, second, minimumMatch, &work, &alignment);
      testing::regionScanAlignPair(table, first, second, minimumMatch, expected);

      SCOPED_TRACE(::testing::Message() << "minimumMatch " << minimumMatch << ", round " << round);
      expectChainGrid(work, first.size(), second.size(), minimumMatch, expected.chainGrid);
      ASSERT_EQ(alignment.alignedFirst, expected.alignedFirst);
      ASSERT_EQ(alignment.alignedSecond, expected.alignedSecond);
      expectSoundAlignment(first, second, alignment.alignedFirst, alignment.alignedSecond);
      expectFirstMatchChain(alignment, expected.chainGrid);
    }
  }
}

TEST(AlignmentLimits, LongestWordsFitTheGrids) {
  CorrespondenceTable table = newCorrespondenceTable(testLetters);
  std::fill(table.matchScores.begin(), table.matchScores.end(), 99);
  const std::vector<Letter> longest(maxWordLetters, 'a');
  AlignmentWork work = newAlignmentWork();
  Alignment alignment;

  alignPair(table, longest, longest, 0, &work, &alignment);
  EXPECT_EQ(work.chainGrid[gridSize + 1], maxWordLetters * 99);
  EXPECT_EQ(alignment.firstMatchChain, maxWordLetters * 99);
  EXPECT_EQ(alignment.alignedFirst, longest);
  EXPECT_EQ(alignment.alignedSecond, longest);

  const std::vector<Letter> one{'a'};
  alignPair(table, longest, one, 50, &work, &alignment);
  expectSoundAlignment(longest, one, alignment.alignedFirst, alignment.alignedSecond);
  alignPair(table, {}, longest, 50, &work, &alignment);
  expectSoundAlignment({}, longest, alignment.alignedFirst, alignment.alignedSecond);

  // Letters beyond the grids can only face gaps.
  const std::vector<Letter> tooLong(maxWordLetters + 45, 'a');
  alignPair(table, tooLong, tooLong, 0, &work, &alignment);
  expectSoundAlignment(tooLong, tooLong, alignment.alignedFirst, alignment.alignedSecond);
}

}  // namespace
}  // namespace varlune
