// Words aligned by their sounds: the similarity against the words' own
// scores, the free ends, and the aligned strings of the best alignment.
#include "models/sound_alignment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/letter_runs.h"

namespace varlune {
namespace {

// The scores are made from this run's own letters, so a word has to be looked up in the run that
// its score table came from.
struct SoundRun {
  PreparedRun run;
  LetterPairScores general;
};

SoundRun runOf(const std::vector<WordOfLetters>& first, const std::vector<WordOfLetters>& second) {
  SoundRun made;
  made.run = testing::letterRunOf(first, second);
  made.general = generalLetterScores(made.run);
  return made;
}

// The general scores fill both table arguments. Pairs count from 1, as lettersOfWord expects, and
// the row is only working space, fresh for each call.
double similarityOf(const SoundRun& made, int pair, SoundAlignmentSettings settings) {
  std::vector<float> row;
  return soundSimilarityOf(made.general, made.general, lettersOfWord(made.run.firstLetters, pair),
                           lettersOfWord(made.run.secondLetters, pair), settings, row);
}

TEST(SoundAlignment, SimilarityRunsFromTheSameSoundsDown) {
  const SoundRun made = runOf({{"p", "a", "t", "e", "r"}, {"p", "a", "t", "e", "r"}, {"k", "a"}, {}},
                              {{"p", "a", "t", "e", "r"}, {"f", "a", "d", "ə", "r"}, {"m", "u", "l", "i", "s"}, {"a"}});
  // A gap costs 3 and the ends are not free, so unmatched letters at either end are charged as
  // well.
  const SoundAlignmentSettings global{-3, false};
  EXPECT_DOUBLE_EQ(similarityOf(made, 1, global), 1.0);
  const double related = similarityOf(made, 2, global);
  EXPECT_GT(related, 0.5);
  EXPECT_LT(related, 1.0);
  EXPECT_LT(similarityOf(made, 3, global), 0.2);
  // The empty word's own score is 0, so there is no ratio to take; the result must still be
  // exactly 0, not NaN.
  EXPECT_DOUBLE_EQ(similarityOf(made, 4, global), 0.0);  // an empty word
}

TEST(SoundAlignment, FreeEndsLetAnAffixCostNothing) {
  const SoundRun made = runOf({{"n", "a", "m", "e"}}, {{"n", "a", "m", "e", "k", "u", "s", "t"}});
  // The four shared letters score 30, and the four letters of the ending cost 3 each, which leaves
  // 18. With free ends the 30 stands.
  const double global = similarityOf(made, 1, {-3, false});
  const double freeEnds = similarityOf(made, 1, {-3, true});
  EXPECT_GT(freeEnds, global);
  // The total of the free-ended alignment is the shorter word's own score.
  std::vector<float> row;
  // A consonant matched with itself scores 10 and a vowel 5; the trailing k, u, s, t add nothing.
  EXPECT_FLOAT_EQ(alignmentTotal(made.general, lettersOfWord(made.run.firstLetters, 1),
                                 lettersOfWord(made.run.secondLetters, 1), {-3, true}, row),
                  10 + 5 + 10 + 5);
}

TEST(SoundAlignment, TheAlignedStringsGiveBackTheWordsAndTheTotal) {
  const SoundRun made = runOf({{"s", "t", "e", "r", "n"}, {"a"}, {}},
                              {{"a", "s", "t", "r", "u", "m"}, {"k", "a", "t"}, {"b"}});
  for (bool freeEnds : {false, true}) {
    const SoundAlignmentSettings settings{-3, freeEnds};
    // The three pairs cover words of unequal length, a short word that fits inside a longer one,
    // and an empty word, which can only face gaps.
    for (int pair = 1; pair <= 3; ++pair) {
      const auto first = lettersOfWord(made.run.firstLetters, pair);
      const auto second = lettersOfWord(made.run.secondLetters, pair);
      std::vector<float> grid;
      std::vector<Letter> alignedFirst;
      std::vector<Letter> alignedSecond;
      alignBySound(made.general, first, second, settings, grid, alignedFirst, alignedSecond);
      ASSERT_EQ(alignedFirst.size(), alignedSecond.size());
      std::vector<Letter> backFirst;
      std::vector<Letter> backSecond;
      for (std::size_t k = 0; k < alignedFirst.size(); ++k) {
        // A position with gaps on both sides would stand for no letter at all. Dropping the gaps
        // must then give back both words, so no letter is lost, repeated or moved.
        EXPECT_FALSE(alignedFirst[k] == gapLetter && alignedSecond[k] == gapLetter);
        if (alignedFirst[k] != gapLetter) backFirst.push_back(alignedFirst[k]);
        if (alignedSecond[k] != gapLetter) backSecond.push_back(alignedSecond[k]);
      }
      EXPECT_EQ(backFirst, std::vector<Letter>(first.begin(), first.end()));
      EXPECT_EQ(backSecond, std::vector<Letter>(second.begin(), second.end()));
      // The sum below charges for each gap, while free ends leave the outer ones unpaid. For a
      // against k, a, t it would give 5 - 6 = -1 where the free-ended total is 5.
      if (freeEnds) continue;
      // Globally, the strings' own total is the best total.
      float total = 0;
      // The scores lie row by row, with one column beyond the listed letters for a letter the
      // lists do not use; leaving out the + 1 would shift all rows after the first.
      const std::size_t columns = made.general.columnLetters.size() + 1;
      for (std::size_t k = 0; k < alignedFirst.size(); ++k) {
        if (alignedFirst[k] == gapLetter || alignedSecond[k] == gapLetter) {
          total += settings.gap;
        } else {
          total += made.general.scores[rowOfLetter(made.general, alignedFirst[k]) * columns +
                                       columnOfLetter(made.general, alignedSecond[k])];
        }
      }
      std::vector<float> row;
      EXPECT_FLOAT_EQ(total, alignmentTotal(made.general, first, second, settings, row)) << pair;
    }
  }
}

TEST(SoundAlignment, ALetterTheListsDoNotUseScoresAsAnyOther) {
  const SoundRun made = runOf({{"a"}}, {{"a"}});
  // Such a letter gets the row just after the last listed one, so the lookup stays inside the
  // table.
  EXPECT_EQ(rowOfLetter(made.general, unknownLetter), made.general.rowLetters.size());
  const std::vector<Letter> unknown{unknownLetter, 'a'};
  std::vector<float> row;
  // The best alignment sets the unknown letter against a gap for -3 and matches a with a for 5, a
  // total of 2.
  EXPECT_FLOAT_EQ(alignmentTotal(made.general, unknown, lettersOfWord(made.run.secondLetters, 1),
                                 {-3, false}, row),
                  -3 + 5);
}

}  // namespace
}  // namespace varlune
