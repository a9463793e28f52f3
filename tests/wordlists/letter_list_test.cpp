// Lists given as their letters: each given letter one code, the word stored
// as its letters joined, the stored word cut only between letters.
#include "wordlists/letter_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varlune {
namespace {

std::vector<Letter> codesOf(const ListLetters& letters, int index) {
  const std::span<const Letter> codes = lettersOfWord(letters, index);
  return {codes.begin(), codes.end()};
}

std::vector<std::string> spelled(const LetterList& list, const ListLetters& letters, int index) {
  std::vector<std::string_view> spelling;
  spellingOfWord(list.list, letters, index, spelling);
  return {spelling.begin(), spelling.end()};
}

TEST(LetterList, EachGivenLetterIsOneCodeAndSpellsAsGiven) {
  LetterList list;
  Stop stop;
  // "é" composed and as e with a combining accent are one letter; "tʃ" is
  // one letter, apart from "t" and from "ʃ".
  ASSERT_TRUE(buildLetterList("l", "Title", {{"tʃ", "a", "\xC3\xA9"}, {"t", "ʃ", "e\xCC\x81", ""},
                                            {}, {"⁵⁵", "pʰ"}},
                              list, stop))
      << stop.place;
  EXPECT_EQ(list.list.title, "Title");
  EXPECT_EQ(wordCount(list.list), 4);
  EXPECT_EQ(wordAt(list.list, 1), "tʃa\xC3\xA9");
  EXPECT_EQ(wordAt(list.list, 2), "tʃe\xCC\x81");
  EXPECT_EQ(wordAt(list.list, 3), "");
  EXPECT_EQ(list.list.encoding, TextEncoding::utf8);

  Alphabet alphabet;
  ListLetters letters;
  ASSERT_TRUE(learnLetterListCodes(alphabet, list, letters));
  EXPECT_EQ(codesOf(letters, 1), (std::vector<Letter>{128, 'a', 129}));
  EXPECT_EQ(codesOf(letters, 2), (std::vector<Letter>{'t', 130, 129}));  // the empty letter dropped
  EXPECT_TRUE(codesOf(letters, 3).empty());
  EXPECT_EQ(codesOf(letters, 4), (std::vector<Letter>{131, 132}));
  EXPECT_EQ(alphabet.extraSpellings,
            (std::vector<std::string>{"tʃ", "\xC3\xA9", "ʃ", "⁵⁵", "pʰ"}));
  EXPECT_EQ(spelled(list, letters, 2), (std::vector<std::string>{"t", "ʃ", "e\xCC\x81"}));
  EXPECT_EQ(spelled(list, letters, 4), (std::vector<std::string>{"⁵⁵", "pʰ"}));
}

TEST(LetterList, AWordLongerThanAStoredWordKeepsItsWholeLettersThatFit) {
  // 127 letters of two bytes fill 254 bytes; the 128th would pass 255.
  LetterList list;
  Stop stop;
  ASSERT_TRUE(buildLetterList("l", "T", {WordOfLetters(130, "ʃ"), {"a"}}, list, stop));
  EXPECT_EQ(wordAt(list.list, 1).size(), 254u);
  EXPECT_EQ(list.shortenedWords, 1);
  Alphabet alphabet;
  ListLetters letters;
  ASSERT_TRUE(learnLetterListCodes(alphabet, list, letters));
  EXPECT_EQ(codesOf(letters, 1).size(), 127u);
  EXPECT_EQ(codesOf(letters, 2), (std::vector<Letter>{'a'}));
}

TEST(LetterList, StopsOnALetterThatIsNoUtf8AndOnTooManyWords) {
  LetterList list;
  Stop stop;
  EXPECT_FALSE(buildLetterList("bad", "T", {{"a"}, {"\xFF"}}, list, stop));
  EXPECT_EQ(stop.errorNumber, 100);
  EXPECT_EQ(stop.place, "taking word 2 of \"bad\": a letter that is not UTF-8");
  EXPECT_FALSE(buildLetterList("many", "T", std::vector<WordOfLetters>(32768, {"a"}), list,
                               stop));
  EXPECT_EQ(stop.errorNumber, 106);
  EXPECT_TRUE(buildLetterList("most", "T", std::vector<WordOfLetters>(32767, {"a"}), list,
                              stop));
}

}  // namespace
}  // namespace varlune
