/*
 * Checks that a word list built from lines in memory equals the one loaded from a file of the same
 * lines. Each case is written to a temporary file and loaded, then handed to buildWordList, and
 * the two lists are compared. Further tests cover input that no file line could hold, where the
 * call must fail with a place in its Stop and leave the list empty, and the largest word count.
 */
#include "wordlists/builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_files.h"
#include "wordlists/loader.h"

namespace varlune {
namespace {

using testing::TempDirectory;

std::vector<std::string> wordsOf(const WordList& list) {
  std::vector<std::string> words;
  for (int index = 1; index <= wordCount(list); ++index) words.emplace_back(wordAt(list, index));
  return words;
}

struct SameLines {
  const char* what;
  std::string title;
  std::vector<std::string> lines;
};

// A list built from lines is the list that loading a file of those lines
// gives: the same title, words, encoding and bytes.
TEST(BuildWordList, GivesWhatLoadingTheSameLinesGives) {
  std::string utf8Long;  // 127 two-byte letters, then one that crosses byte 255
  // 127 * 2 = 254 bytes. The next letter, e with its accent, takes three and would end at byte
  // 257, so the cut has to fall before it.
  for (int k = 0; k < 127; ++k) utf8Long += "\xC3\xA9";
  utf8Long += "e\xCC\x81xyz";
  std::string oneLongLetter = "a";  // a letter of 301 bytes: the characters that fit
  for (int k = 0; k < 150; ++k) oneLongLetter += "\xCC\x81";
  // In the long ASCII case 254 letters, a bracket and 45 more make 300 bytes. Cut at 255, the line
  // ends in an open bracket, which cleaning removes, leaving 254 letters. In the 8-bit case one
  // stray byte changes the encoding of the whole list, also for the word that is valid UTF-8.
  const SameLines cases[] = {
      {"plain words", "Sample", {"big (adj.)", "water", "to see", "dog (tame (domestic))"}},
      {"no words", "Only a title", {}},
      {"empty and bracketed words", "T", {"", "(none)", "a b"}},
      {"an 8-bit line makes the whole list 8-bit", "T", {"caf\xE9", "\xC3\xA9t\xC3\xA9"}},
      {"long ASCII line", std::string(300, 't'), {std::string(254, 'k') + "(" + std::string(45, 'a')}},
      {"long UTF-8 line cut between letters", "T", {utf8Long}},
      {"one letter longer than a line", "T", {oneLongLetter}},
      {"byte-order mark before the title", "\xEF\xBB\xBFTitle", {"\xC3\xA9"}},
  };
  for (const SameLines& c : cases) {
    TempDirectory directory;
    // The count line is taken from the lines themselves, so the loader reads exactly the words
    // that the builder is given.
    std::string file = c.title + "\r\n" + std::to_string(c.lines.size()) + "\r\n";
    for (const std::string& line : c.lines) file += line + "\r\n";
    WordList loaded;
    Stop stop;
    ASSERT_TRUE(loadWordList(directory.write("list.txt", file), loaded, stop))
        << c.what << ": " << stop.place;

    WordList built;
    ASSERT_TRUE(buildWordList("lines", c.title, c.lines, built, stop))
        << c.what << ": " << stop.place;
    EXPECT_EQ(built.title, loaded.title) << c.what;
    EXPECT_EQ(wordsOf(built), wordsOf(loaded)) << c.what;
    EXPECT_EQ(built.encoding, loaded.encoding) << c.what;
    EXPECT_EQ(bytesHeld(built), bytesHeld(loaded)) << c.what;
  }
}

TEST(BuildWordList, RefusesWhatCouldNotBeLinesOfAFile) {
  struct Refusal {
    const char* what;
    std::string title;
    std::vector<std::string> lines;
    int errorNumber;
    std::string place;
  };
  const Refusal cases[] = {
      {"line end in the title", "A\nB", {"x"}, 100,
       "taking the title of \"lines\": a line end or byte 26 inside the line"},
      {"carriage return in a word", "T", {"a", "b\rc"}, 100,
       "taking word 2 of \"lines\": a line end or byte 26 inside the line"},
      {"byte 26 in a word", "T", {std::string("a\x1A")}, 100,
       "taking word 1 of \"lines\": a line end or byte 26 inside the line"},
      {"more words than a count can say", "T", std::vector<std::string>(maxWordCount + 1, "a"),
       106, "taking the words of \"lines\": the count must lie from 0 to 32767"},
  };
  for (const Refusal& c : cases) {
    WordList list;
    // The list starts with a word in it, so a refusal has to empty it and may not just return
    // early.
    appendWord(list, "stale");
    Stop stop;
    EXPECT_FALSE(buildWordList("lines", c.title, c.lines, list, stop)) << c.what;
    EXPECT_EQ(stop.errorNumber, c.errorNumber) << c.what;
    EXPECT_EQ(stop.place, c.place) << c.what;
    EXPECT_EQ(wordCount(list), 0) << c.what;
  }
}

TEST(BuildWordList, TakesTheLargestCount) {
  WordList list;
  Stop stop;
  ASSERT_TRUE(buildWordList("lines", "T", std::vector<std::string>(maxWordCount, "ab"), list,
                            stop));
  EXPECT_EQ(wordCount(list), maxWordCount);
  // Three bytes a word: the two letters and one more that is stored with each word.
  EXPECT_EQ(bytesHeld(list), 3u * maxWordCount);
}

}  // namespace
}  // namespace varlune
