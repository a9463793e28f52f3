/*
 * Checks that a word list packs its words into one byte block, each behind a length byte, and
 * returns them by an index starting at 1. The helper appends in the order given, so a word's
 * position is its index.
 */
#include "wordlists/wordlist.h"

#include <gtest/gtest.h>

#include <string>

namespace varlune {
namespace {

WordList listOfWords(const std::vector<std::string>& words) {
  WordList list = newWordList();
  for (const std::string& word : words) appendWord(list, word);
  return list;
}

TEST(WordList, FreshListIsEmpty) {
  WordList list = newWordList();
  EXPECT_TRUE(list.title.empty());
  EXPECT_EQ(wordCount(list), 0);
  EXPECT_TRUE(list.words.empty());
  EXPECT_EQ(bytesHeld(list), 0u);
  EXPECT_TRUE(list.block.empty());
  EXPECT_EQ(wordAt(list, 1), "");
}

TEST(WordList, StoresEachWordAtItsExactSize) {
  // 255 is the largest length that one byte can hold.
  const std::string longest(255, 'z');
  WordList list = listOfWords({"big", "", "water", longest});
  // One length byte per word and its characters, nothing more.
  EXPECT_EQ(list.block.size(), 4u + 3 + 0 + 5 + 255);
  // The counts follow from the words stored.
  EXPECT_EQ(wordCount(list), 4);
  EXPECT_EQ(bytesHeld(list), list.block.size());
  EXPECT_EQ(list.block[0], 3);
  EXPECT_EQ(wordAt(list, 1), "big");
  EXPECT_EQ(wordAt(list, 2), "");
  EXPECT_EQ(wordAt(list, 3), "water");
  EXPECT_EQ(wordAt(list, 4), longest);
}

TEST(WordList, IndexOutsideTheListGivesAnEmptyWord) {
  WordList list = listOfWords({"big", "dog"});
  // Only 1 and 2 are valid here; 0 and 3 lie just outside, and the last two are the signed 16-bit
  // limits.
  for (int index : {0, -1, 3, 32767, -32768}) {
    EXPECT_EQ(wordAt(list, index), "") << index;
  }
}

TEST(WordList, KeepsBytesOfAnyValue) {
  // Without the explicit length 5, the string would end at the zero byte and hold only "a".
  const std::string bytes("a\0\xff\x1a\r", 5);
  WordList list = listOfWords({bytes});
  EXPECT_EQ(wordAt(list, 1), bytes);
}

}  // namespace
}  // namespace varlune
