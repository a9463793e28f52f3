#include "align/similarity_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "align/chain_kernels.h"

namespace varlune {
namespace {

// Words of every length the grids take, of few distinct letters (looked up
// a vector at a time) or more than a lookup table holds (gathered), with
// letters beyond the table and unknown letters, over strides from the
// narrowest up, on every instruction set: each cell holds the pair's match
// score, and every entry past the word up to the stride is zero.
void expectScoresInEveryCell() {
  constexpr int extraLetters = 60;
  std::mt19937 random(5);
  CorrespondenceTable table = newCorrespondenceTable(firstExtraLetter + extraLetters);
  std::uniform_int_distribution<int> score(0, 99);
  for (std::uint8_t& s : table.matchScores) s = static_cast<std::uint8_t>(score(random));
  std::uniform_int_distribution<int> length(0, maxWordLetters);
  std::uniform_int_distribution<int> kind(0, 29);
  std::uniform_int_distribution<int> few('a', 'd');
  std::uniform_int_distribution<int> many(firstExtraLetter, firstExtraLetter + extraLetters);
  auto randomWord = [&](bool fewLetters) {
    std::vector<Letter> word(static_cast<std::size_t>(length(random)));
    for (Letter& letter : word) {
      const int k = kind(random);
      letter = static_cast<Letter>(k == 0 ? unknownLetter : fewLetters ? few(random) : many(random));
    }
    return word;
  };
  for (int pair = 0; pair < 400; ++pair) {
    const std::vector<Letter> first = randomWord(pair % 2 == 0);
    const std::vector<Letter> second = randomWord(pair % 3 == 0);
    const std::size_t stride = second.size() + static_cast<std::size_t>(pair % 17);
    std::vector<std::uint8_t> grid(first.size() * stride + 1, 0xAA);
    fillSimilarityRows(table, first, second, grid.data(), stride);
    for (std::size_t i = 0; i < first.size(); ++i) {
      for (std::size_t j = 0; j < stride; ++j) {
        const int expected = j < second.size() ? matchScore(table, first[i], second[j]) : 0;
        ASSERT_EQ(grid[i * stride + j], expected) << "pair " << pair << " cell " << i << ", " << j;
      }
    }
    EXPECT_EQ(grid.back(), 0xAA) << "nothing written past the rows";
  }
}

TEST(SimilarityRows, EachCellHoldsItsLetterPairsScore) {
  for (std::int64_t target : usableSimdTargets()) {
    SCOPED_TRACE(simdTargetName(target));
    useSimdTarget(target);
    expectScoresInEveryCell();
    useSimdTarget(0);
  }
}

}  // namespace
}  // namespace varlune
