// A run prepared from lists of ready letters computes as any run: where
// every given letter is one letter of the text anyway, it is the run of the
// text lists, table for table and verdict for verdict.
#include "passes/letter_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "passes/passes.h"
#include "text/letters_text.h"
#include "support/letter_runs.h"
#include "wordlists/builder.h"

namespace varlune {
namespace {

using testing::letterRunOf;

// The words split into their letters as a reader sees them.
std::vector<WordOfLetters> lettersOfWords(const std::vector<std::string>& words) {
  std::vector<WordOfLetters> split;
  for (const std::string& word : words) {
    WordOfLetters letters;
    // The offset counts bytes, not letters: ʃip is cut at offsets 0, 2 and 3, because ʃ takes two
    // bytes in UTF-8. The loop ends only because graphemeLength gives at least 1 inside a word.
    for (std::size_t offset = 0; offset < word.size();) {
      const std::size_t length = graphemeLength(word, offset);
      letters.push_back(word.substr(offset, length));
      offset += length;
    }
    split.push_back(letters);
  }
  return split;
}

TEST(LetterRun, SingleLetterSegmentsGiveTheRunOfTheText) {
  const std::vector<std::string> first{"knie", "water", "hɛːt", "ʃip", "dag", "naxt", "vis"};
  const std::vector<std::string> second{"knee", "water", "hot", "ʃip", "day", "nait", "fiʃ"};
  WordList firstList;
  WordList secondList;
  Stop stop;
  ASSERT_TRUE(buildWordList("a", "A", first, firstList, stop));
  ASSERT_TRUE(buildWordList("b", "B", second, secondList, stop));
  PreparedRun fromText;
  ASSERT_TRUE(prepareRunFromLists(firstList, secondList, fromText, stop));
  PreparedRun fromLetters = letterRunOf(lettersOfWords(first), lettersOfWords(second));
  // The tables are compared cell by cell below, which means something only if both runs gave their
  // extra letters the same codes in the same order.
  EXPECT_EQ(fromLetters.alphabet.extraSpellings, fromText.alphabet.extraSpellings);
  // The order matters within a run: the second pass aligns by the first pass's table. Its minimum
  // match of 40 is used again for the judging, so both stand on the same threshold.
  for (PreparedRun* run : {&fromText, &fromLetters}) {
    computeFirstPass(*run);
    computeSecondPass(*run, 40);
  }
  EXPECT_EQ(fromLetters.firstPassTable.matchScores, fromText.firstPassTable.matchScores);
  EXPECT_EQ(fromLetters.secondPassTable.pairCounts, fromText.secondPassTable.pairCounts);
  AlignmentWork work = newAlignmentWork();
  PairJudgement fromTextPair;
  PairJudgement fromLettersPair;
  // One work area serves both runs in turn, so a judgement must not depend on what the previous
  // one left in it.
  for (int pair = 1; pair <= wordPairCount(fromText); ++pair) {
    judgeRunPair(fromText, 2, pair, 40, work, fromTextPair);
    judgeRunPair(fromLetters, 2, pair, 40, work, fromLettersPair);
    EXPECT_EQ(fromLettersPair.relatedness, fromTextPair.relatedness) << pair;
    EXPECT_EQ(fromLettersPair.alignment.alignedFirst, fromTextPair.alignment.alignedFirst);
  }
}

TEST(LetterRun, ASegmentOfSeveralCharactersIsCountedAsOneLetter) {
  // Each tʃ is given as one segment. Were it split into t and ʃ, a word would have three letters,
  // and the two pairs would count 2 x 3 x 2 = 12 instead of 8.
  PreparedRun run = letterRunOf({{"tʃ", "a"}, {"tʃ", "i"}}, {{"k", "a"}, {"k", "i"}});
  computeFirstPass(run);
  // Two letters a word: each pair counts 2 x 2.
  EXPECT_EQ(run.firstPassTable.grandTotal, 8);
  // No other segment here needs a code beyond the single characters, so tʃ gets the first extra
  // one.
  const Letter tsh = firstExtraLetter;
  // It meets k once in each of the two pairs. The letter t never stands alone, so its own cell has
  // to stay at 0.
  EXPECT_EQ(pairCount(run.firstPassTable, tsh, 'k'), 2u);
  EXPECT_EQ(pairCount(run.firstPassTable, 't', 'k'), 0u);
}

TEST(LetterRun, MoreLettersThanATableTakesStopWith203NamingTheList) {
  std::vector<WordOfLetters> many;
  // The spellings x0, x1 and so on are all different, so this list has maxLetterCodes letters, and
  // the a of the other list makes one more.
  for (int k = 0; k < maxLetterCodes; ++k) many.push_back({"x" + std::to_string(k)});
  LetterList first;
  LetterList second;
  Stop stop;
  ASSERT_TRUE(buildLetterList("a", "A", {{"a"}}, first, stop));
  // Building the list still succeeds; the limit is met only when the run is prepared from both
  // lists.
  ASSERT_TRUE(buildLetterList("b", "B", many, second, stop));
  PreparedRun run;
  // The names are set before preparing, since the stop quotes the name of the list at fault.
  run.firstFileName = "first";
  run.secondFileName = "second";
  EXPECT_FALSE(prepareRunFromLetterLists(first, second, run, stop));
  EXPECT_EQ(stop.errorNumber, 203);
  EXPECT_NE(stop.place.find("\"second\""), std::string::npos) << stop.place;
}

}  // namespace
}  // namespace varlune
