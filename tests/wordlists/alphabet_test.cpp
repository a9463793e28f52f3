/*
 * Builds small word lists, learns their letters into an Alphabet and checks the codes that come
 * out. Printable ASCII keeps its own byte value, while other letters take codes from 128 upwards
 * in the order in which they are first met. The list's encoding decides how bytes group into
 * letters, and the alphabet carries its codes from one list to the next. A list must be learnt
 * before its words are looked up, as a letter not yet learnt gives unknownLetter. ListLetters
 * holds the decoded words of one list and leads back to the spelling that list used.
 */
#include "wordlists/alphabet.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "support/letter_codes.h"

namespace varlune {
namespace {

WordList listOf(const std::vector<std::string>& words, TextEncoding encoding) {
  WordList list = newWordList();
  list.encoding = encoding;
  for (const std::string& word : words) appendWord(list, word);
  return list;
}

// The letters of the list learnt, its codes not kept.
bool learnLetters(Alphabet& alphabet, const WordList& list) {
  // The decoded words are dropped on return, but the codes stay in the alphabet, so calls with
  // further lists add to it.
  ListLetters letters;
  return learnListLetters(alphabet, list, letters);
}

std::vector<Letter> lettersOf(const Alphabet& alphabet, TextEncoding encoding,
                              std::string_view word) {
  return testing::knownLetterCodes(alphabet, encoding, word);
}

const std::string eAcuteComposed = "\xC3\xA9";    // U+00E9
const std::string eAcuteDecomposed = "e\xCC\x81";  // e, U+0301
const std::string aTildeDecomposed = "a\xCC\x83";  // a, U+0303

TEST(Alphabet, AsciiLettersKeepTheirCodes) {
  Alphabet alphabet;
  ASSERT_TRUE(learnLetters(alphabet, listOf({"Big", "do~g!"}, TextEncoding::utf8)));
  // The 128 ASCII codes count even when no other letter has been learnt, so the first extra letter
  // gets code 128.
  EXPECT_EQ(letterCodeCount(alphabet), 128);
  EXPECT_EQ(lettersOf(alphabet, TextEncoding::utf8, "Big"), (std::vector<Letter>{'B', 'i', 'g'}));
  EXPECT_EQ(lettersOf(alphabet, TextEncoding::eightBit, "~!"), (std::vector<Letter>{'~', '!'}));
  EXPECT_TRUE(lettersOf(alphabet, TextEncoding::utf8, "").empty());
}

TEST(Alphabet, ComposedAndDecomposedSpellingsAreOneLetter) {
  Alphabet alphabet;
  ASSERT_TRUE(learnLetters(alphabet, listOf({"caf" + eAcuteDecomposed}, TextEncoding::utf8)));
  // The composed form finds the code that the decomposed form took in the first list, so the count
  // stays at 128 + 1 = 129.
  ASSERT_TRUE(learnLetters(alphabet, listOf({eAcuteComposed + "t"}, TextEncoding::utf8)));
  ASSERT_EQ(letterCodeCount(alphabet), 129);
  // extraSpellings is indexed by code minus 128. It holds the composed spelling although the
  // decomposed one was learnt first.
  EXPECT_EQ(alphabet.extraSpellings[0], eAcuteComposed);
  EXPECT_EQ(lettersOf(alphabet, TextEncoding::utf8, "caf" + eAcuteDecomposed),
            (std::vector<Letter>{'c', 'a', 'f', 128}));
  EXPECT_EQ(lettersOf(alphabet, TextEncoding::utf8, eAcuteComposed + "t"),
            (std::vector<Letter>{128, 't'}));
}

TEST(Alphabet, AVowelWithACombiningTildeIsOneLetter) {
  Alphabet alphabet;
  ASSERT_TRUE(learnLetters(alphabet, listOf({"p" + aTildeDecomposed + "o"}, TextEncoding::utf8)));
  EXPECT_EQ(letterCodeCount(alphabet), 129);
  EXPECT_EQ(alphabet.extraSpellings[0], "\xC3\xA3");  // U+00E3
  EXPECT_EQ(lettersOf(alphabet, TextEncoding::utf8, "p" + aTildeDecomposed + "o"),
            (std::vector<Letter>{'p', 128, 'o'}));
}

TEST(Alphabet, EveryByteOfAnEightBitListIsALetterOfItsOwn) {
  Alphabet alphabet;
  // 0x82 and 0x8A are e acute and e grave on the PC; C3 A9 would be one
  // letter in UTF-8 but are two bytes here.
  ASSERT_TRUE(learnLetters(alphabet, listOf({"caf\x82", "\x8A\xC3\xA9"}, TextEncoding::eightBit)));
  // Four new bytes in the order met: 0x82 is 128, 0x8A is 129, 0xC3 is 130 and 0xA9 is 131, which
  // makes 128 + 4 codes.
  ASSERT_EQ(letterCodeCount(alphabet), 132);
  EXPECT_EQ(alphabet.extraSpellings[0], eAcuteComposed);
  EXPECT_EQ(lettersOf(alphabet, TextEncoding::eightBit, "caf\x82"),
            (std::vector<Letter>{'c', 'a', 'f', 128}));
  EXPECT_EQ(lettersOf(alphabet, TextEncoding::eightBit, "\x8A\xC3\xA9"),
            (std::vector<Letter>{129, 130, 131}));
  // The same letter written in UTF-8 in the other list is the same code.
  EXPECT_EQ(lettersOf(alphabet, TextEncoding::utf8, eAcuteComposed), (std::vector<Letter>{128}));
}

TEST(Alphabet, ControlBytesAndUnlearntLettersAreNoPlainCodes) {
  Alphabet alphabet;
  ASSERT_TRUE(learnLetters(alphabet, listOf({"a\tb"}, TextEncoding::utf8)));
  // A tab is below 128 but is no plain letter, so it takes the first extra code. Its byte value 9
  // is not used as a code.
  EXPECT_EQ(lettersOf(alphabet, TextEncoding::utf8, "a\tb"), (std::vector<Letter>{'a', 128, 'b'}));
  // Looking up a letter does not add it. 0x7F is unknown here although its value is below 128, so
  // a test for "less than 128" would not be enough to find the plain letters.
  EXPECT_EQ(lettersOf(alphabet, TextEncoding::utf8, "\x7F" + eAcuteComposed),
            (std::vector<Letter>{unknownLetter, unknownLetter}));
  EXPECT_EQ(lettersOf(alphabet, TextEncoding::eightBit, "\x01"),
            (std::vector<Letter>{unknownLetter}));
}

std::vector<std::string> spellingOf(const WordList& list, const ListLetters& letters,
                                    int index) {
  // The vector starts with an old entry, so the checks fail if spellingOfWord adds to what it
  // finds. It must replace the contents, also for an index past the end, where the result has to
  // be empty.
  std::vector<std::string_view> views{"stale"};
  spellingOfWord(list, letters, index, views);
  return {views.begin(), views.end()};
}

// A list is decoded once into the codes that looking up each word gives, and
// each letter keeps the spelling its list wrote.
TEST(ListLetters, DecodesEveryWordOnceAndKeepsItsSpelling) {
  struct Case {
    const char* what;
    std::vector<std::string> words;
    TextEncoding encoding;
    std::vector<std::vector<std::string>> spellings;
  };
  const Case cases[] = {
      {"plain ASCII", {"big", "", "dog"}, TextEncoding::utf8, {{"b", "i", "g"}, {}, {"d", "o", "g"}}},
      {"decomposed letters stay as written",
       {"caf" + eAcuteDecomposed, eAcuteComposed + "t"},
       TextEncoding::utf8,
       {{"c", "a", "f", eAcuteDecomposed}, {eAcuteComposed, "t"}}},
      {"8-bit bytes as the code page shows them",
       {"caf\x82", "\x01!"},
       TextEncoding::eightBit,
       {{"c", "a", "f", eAcuteComposed}, {"\xE2\x98\xBA", "!"}}},
  };
  for (const Case& c : cases) {
    const WordList list = listOf(c.words, c.encoding);
    Alphabet alphabet;
    ListLetters letters;
    // A fresh alphabet for each case, so codes start again at 128 and no case leans on letters
    // that an earlier one learnt.
    ASSERT_TRUE(learnListLetters(alphabet, list, letters)) << c.what;
    ASSERT_EQ(decodedWordCount(letters), wordCount(list)) << c.what;
    for (int index = 1; index <= wordCount(list); ++index) {
      const std::span<const Letter> codes = lettersOfWord(letters, index);
      // Two routes must agree: the codes stored while the list was learnt, and those found by
      // looking up the word's bytes in the finished alphabet.
      EXPECT_EQ(std::vector<Letter>(codes.begin(), codes.end()),
                lettersOf(alphabet, c.encoding, wordAt(list, index)))
          << c.what << ", word " << index;
      // Words are numbered from 1, the expected spellings from 0.
      EXPECT_EQ(spellingOf(list, letters, index), c.spellings[index - 1])
          << c.what << ", word " << index;
    }
    // Index 0 and the index after the last word give an empty result, so a caller may ask just
    // outside the list without a check of its own.
    EXPECT_TRUE(lettersOfWord(letters, 0).empty()) << c.what;
    EXPECT_TRUE(lettersOfWord(letters, wordCount(list) + 1).empty()) << c.what;
    EXPECT_TRUE(spellingOf(list, letters, wordCount(list) + 1).empty()) << c.what;
  }
}

// The second list's letters continue the first's codes; one letter written
// two ways in two lists has one code.
TEST(ListLetters, TwoListsShareOneAlphabet) {
  Alphabet alphabet;
  ListLetters first;
  ListLetters second;
  // The list is a temporary that is gone after this statement, yet its codes are read further
  // down. ListLetters therefore has to own its codes and may not point into the list.
  ASSERT_TRUE(learnListLetters(alphabet, listOf({"\x82x"}, TextEncoding::eightBit), first));
  ASSERT_TRUE(learnListLetters(
      alphabet, listOf({"e\xCC\x81", "\xC3\xB1"}, TextEncoding::utf8), second));
  // Two extra letters in all: e acute is 128, from byte 0x82 in the first list and from e with
  // U+0301 in the second, and U+00F1 is 129. The x is plain and adds nothing.
  EXPECT_EQ(letterCodeCount(alphabet), 130);
  EXPECT_EQ(lettersOfWord(first, 1)[0], 128);
  EXPECT_EQ(lettersOfWord(second, 1)[0], 128);
  EXPECT_EQ(lettersOfWord(second, 2)[0], 129);
}

// One CJK character per word, each a letter of its own.
std::vector<std::string> distinctLetters(int count) {
  std::vector<std::string> words;
  for (int k = 0; k < count; ++k) {
    // Three-byte UTF-8 made by hand: 4, 6 and 6 bits behind the marks 0xE0, 0x80 and 0x80. For k =
    // 0, 0x4E00 gives E4 B8 80. The formula holds for code points from 0x800 to 0xFFFF.
    unsigned codePoint = 0x4E00 + static_cast<unsigned>(k);
    words.push_back({static_cast<char>(0xE0 | (codePoint >> 12)),
                     static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (codePoint & 0x3F))});
  }
  return words;
}

TEST(Alphabet, FailsWhenATableCouldNotTakeTheLetters) {
  // The number of extra letters that fit above the plain ones. Exactly this many must still
  // succeed, and one more must fail.
  const int room = maxLetterCodes - firstExtraLetter;
  Alphabet full;
  EXPECT_TRUE(learnLetters(full, listOf(distinctLetters(room), TextEncoding::utf8)));
  EXPECT_EQ(letterCodeCount(full), maxLetterCodes);
  Alphabet tooMany;
  EXPECT_FALSE(learnLetters(tooMany, listOf(distinctLetters(room + 1), TextEncoding::utf8)));
  // After a failure the alphabet may hold part of the letters, but its count must not pass the
  // limit.
  EXPECT_LE(letterCodeCount(tooMany), maxLetterCodes);
}

}  // namespace
}  // namespace varlune
