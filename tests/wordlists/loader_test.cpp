/*
 * Writes small list files and checks what loadWordList makes of them. A file is a title line, a
 * count line and the words, and the words are cut to length and cleaned before they are stored.
 * The count decides how many words the list has, whatever number of lines follows, and the lines
 * up to the last counted word decide the encoding. On failure the call returns false, the Stop
 * tells the error number and place, and the list stays empty. Further tests cover giving up
 * through a cancel flag and decoding letters while loading.
 */
#include "wordlists/loader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "console/textfile.h"
#include "support/temp_files.h"

namespace varlune {
namespace {

using testing::TempDirectory;

struct LoadOutcome {
  WordList list = newWordList();
  bool stopped = false;
  Stop stop;
};

void loadFile(LoadOutcome& outcome, const std::string& fileName) {
  // loadWordList returns true on success, so its result is turned round here.
  outcome.stopped = !loadWordList(fileName, outcome.list, outcome.stop);
}

// The stop as the driver words it.
std::string stopText(const Stop& stop) {
  return "Runtime error " + std::to_string(stop.errorNumber) + " at " + stop.place + ".";
}

std::vector<std::string> wordsOf(const WordList& list) {
  std::vector<std::string> words;
  for (int index = 1; index <= wordCount(list); ++index) {
    words.emplace_back(wordAt(list, index));
  }
  return words;
}

TEST(Loader, LoadsTheExampleFile) {
  TempDirectory directory;
  std::string name = directory.write(
      "sample.txt",
      "Sample list, language A\r\n4\r\nbig (adj.)\r\nwater\r\nto see\r\n"
      "dog (tame (domestic))\r\ncat\r\n");
  LoadOutcome outcome;
  loadFile(outcome, name);
  ASSERT_FALSE(outcome.stopped) << stopText(outcome.stop);
  const WordList& list = outcome.list;
  EXPECT_EQ(list.title, "Sample list, language A");
  EXPECT_EQ(wordCount(list), 4);
  EXPECT_EQ(list.words.size(), 4u);
  EXPECT_EQ(wordsOf(list), (std::vector<std::string>{"big", "water", "tosee", "dog"}));
  // One past the last word reads as an empty word; "cat" lies beyond the count of 4 and is not
  // taken.
  EXPECT_EQ(wordAt(list, 5), "");
  // Bytes are counted after cleaning, with one more for each word: 3 + 1, 5 + 1, 5 + 1 and 3 + 1,
  // which is 20.
  EXPECT_EQ(bytesHeld(list), 4u + 6 + 6 + 4);
  EXPECT_EQ(list.block.size(), bytesHeld(list));
  EXPECT_EQ(list.encoding, TextEncoding::utf8);
}

struct LoadCase {
  const char* what;
  std::string bytes;
  std::string title;
  std::vector<std::string> words;
};

TEST(Loader, ReadsTheEdgesOfTheFormat) {
  // Byte 255 is the opening bracket, so the cut drops the closing one and all that follows, and
  // cleaning then removes the open bracket. Cleaning before the cut would instead leave one "m"
  // behind the 254 letters.
  const std::string longLine = std::string(254, 'k') + "(" + std::string(10, 'a') + ")" +
                               std::string(35, 'm');
  // Words that the count promises but the file lacks are stored empty, so the list has the counted
  // size. Blank lines before the count are skipped, and text after the number is allowed when a
  // space parts them.
  const LoadCase cases[] = {
      {"empty file", "", "", {}},
      {"title alone", "Only a title", "Only a title", {}},
      {"text behind the count", "T\r\n3 more text\r\na\r\nb\r\nc\r\n", "T", {"a", "b", "c"}},
      {"blank line before the count", "T\r\n\r\n2\r\na\r\nb\r\n", "T", {"a", "b"}},
      {"count beyond the lines", "T\r\n4\r\na\r\nb\r\n", "T", {"a", "b", "", ""}},
      {"count below the lines", "T\r\n1\r\na\r\nb\r\n", "T", {"a"}},
      {"zero words", "T\r\n0\r\na\r\n", "T", {}},
      {"hexadecimal count", "T\r\n$2\r\na\r\nb\r\nc\r\n", "T", {"a", "b"}},
      {"300-character word line", "T\r\n2\r\n" + longLine + "\r\nb\r\n", "T",
       {std::string(254, 'k'), "b"}},
      {"bracketed word", "T\r\n2\r\n(none)\r\nb\r\n", "T", {"", "b"}},
      {"title kept as written", "A (b)  c (d\r\n1\r\nx (y) z\r\n", "A (b)  c (d", {"xz"}},
      {"LF line ends", "T\n2\na b\nc\n", "T", {"ab", "c"}},
      {"count then end of file", "T\r\n2", "T", {"", ""}},
  };
  for (const LoadCase& example : cases) {
    TempDirectory directory;
    LoadOutcome outcome;
    loadFile(outcome, directory.write("list.txt", example.bytes));
    ASSERT_FALSE(outcome.stopped) << example.what << ": " << stopText(outcome.stop);
    EXPECT_EQ(outcome.list.title, example.title) << example.what;
    EXPECT_EQ(wordsOf(outcome.list), example.words) << example.what;
    EXPECT_EQ(outcome.list.words.size(), example.words.size()) << example.what;
    // An empty word still takes one byte, so "T" with count 2 and no lines holds 2 bytes.
    std::size_t bytes = 0;
    for (const std::string& word : example.words) bytes += word.size() + 1;
    EXPECT_EQ(bytesHeld(outcome.list), bytes) << example.what;
  }
}

TEST(Loader, TakesTheLargestCount) {
  TempDirectory directory;
  LoadOutcome outcome;
  loadFile(outcome, directory.write("list.txt", "T\r\n32767\r\nlast?\r\n"));
  ASSERT_FALSE(outcome.stopped);
  EXPECT_EQ(wordCount(outcome.list), 32767);
  EXPECT_EQ(wordAt(outcome.list, 1), "last?");
  EXPECT_EQ(wordAt(outcome.list, 32767), "");
  // The five letters of "last?" and one byte for each of the 32767 words, the empty ones included.
  EXPECT_EQ(bytesHeld(outcome.list), 5u + 32767);
}

TEST(Loader, KeepsTheEncodingOfTheFile) {
  TempDirectory directory;
  LoadOutcome outcome;
  // In UTF-8 0xE9 opens a three-byte letter, but a space follows it, so the line is no UTF-8 and
  // the list is 8-bit. The word keeps the raw byte.
  loadFile(outcome, directory.write("list.txt", "T\r\n1\r\ncaf\xE9 (old)\r\n"));
  ASSERT_FALSE(outcome.stopped);
  EXPECT_EQ(outcome.list.encoding, TextEncoding::eightBit);
  EXPECT_EQ(wordAt(outcome.list, 1), "caf\xE9");
}

// Only the list's own lines decide its encoding: a byte that is no UTF-8
// behind the last counted word is never read, nor is the rest of a file far
// larger than memory (it takes no room: all but its head is a hole).
TEST(Loader, OnlyTheListsOwnLinesDecideItsEncoding) {
  TempDirectory directory;
  const std::string name =
      directory.write("huge.txt", "T\r\n2\r\ncaf\xC3\xA9\r\nthe (end)\r\n\xFF\xFE not read\r\n");
  std::filesystem::resize_file(name, 50'000'000'000ULL);
  LoadOutcome outcome;
  loadFile(outcome, name);
  ASSERT_FALSE(outcome.stopped) << stopText(outcome.stop);
  // The bytes FF FE stand directly behind the second and last counted word. Reading even one line
  // too far would turn the list 8-bit.
  EXPECT_EQ(outcome.list.encoding, TextEncoding::utf8);
  EXPECT_EQ(wordsOf(outcome.list), (std::vector<std::string>{"caf\xC3\xA9", "the"}));
  // A fault within the counted lines makes the list 8-bit, read from its
  // first byte again.
  LoadOutcome eightBit;
  loadFile(eightBit, directory.write("old.txt", "T\r\n2\r\ncaf\xC3\xA9\r\n\xFF\r\n"));
  ASSERT_FALSE(eightBit.stopped);
  EXPECT_EQ(eightBit.list.encoding, TextEncoding::eightBit);
  // The first word was valid UTF-8, and its two bytes are kept as they are. What changes is that
  // they now count as 8-bit text like the rest of the list.
  EXPECT_EQ(wordsOf(eightBit.list), (std::vector<std::string>{"caf\xC3\xA9", "\xFF"}));
  EXPECT_EQ(eightBit.list.title, "T");
}

// Raised, the cancel flag gives up a list whose title line never ends, and
// the stop says that the reading was given up, not that it failed.
TEST(Loader, ARaisedCancelFlagGivesUpTheReading) {
  TempDirectory directory;
  const std::string name = directory.write("huge.txt", "");
  // Growing an empty file fills it with zero bytes, so there is no line end to find and the title
  // runs on to the end of the file.
  std::filesystem::resize_file(name, 50'000'000'000ULL);
  const std::atomic<bool> raised{true};
  LoadOutcome outcome;
  // CancelFlag takes the address of the atomic, so the atomic must live until the call returns.
  outcome.stopped = !loadWordList(name, outcome.list, outcome.stop, CancelFlag{&raised});
  ASSERT_TRUE(outcome.stopped);
  // A number of its own lets the caller tell a reading that was given up from a file that could
  // not be read.
  EXPECT_EQ(outcome.stop.errorNumber, readCancelled);
  EXPECT_EQ(wordCount(outcome.list), 0);
  // Not raised, the flag changes nothing.
  const std::atomic<bool> lowered{false};
  LoadOutcome loaded;
  const std::string small = directory.write("small.txt", "T\r\n1\r\nword\r\n");
  EXPECT_TRUE(loadWordList(small, loaded.list, loaded.stop, CancelFlag{&lowered}));
  EXPECT_EQ(wordsOf(loaded.list), std::vector<std::string>{"word"});
}

// Letters decoded as the list loads are those learning them afterwards
// gives; a list with any other letter leaves them to be learnt.
TEST(Loader, DecodesPlainAsciiLettersAsItLoads) {
  struct Case {
    std::string bytes;
    bool decoded;
  };
  // Decoding on the way needs each word to be stored just as it was read, in printable ASCII.
  // Bracketed text may be dropped, as in "wa(ter)t", but a space inside a word, a tab or a
  // non-ASCII letter ends it. The title does not matter for this unless it forces a second
  // reading, as the byte-order mark does.
  const Case cases[] = {
      {"T\r\n3\r\nbig\r\nwa(ter)t\r\n!~{}\r\n", true},
      {"T\r\n3\r\nbig\r\n\r\nend\r\n", true},        // an empty word
      {"T\r\n4\r\na\r\nb\r\n", true},                   // words missing at the end
      {"T\xFF\r\n2\r\nold\r\nlist\r\n", true},          // an 8-bit title
      {"T\r\n2\r\nto see\r\nx\r\n", false},             // a space is cleaned away
      {"T\r\n2\r\ncaf\xC3\xA9\r\nx\r\n", false},
      {"T\r\n2\r\ntab\there\r\nx\r\n", false},
      {"\xEF\xBB\xBFT\r\n1\r\nbom\r\n", false},         // read again as UTF-8
  };
  for (const Case& c : cases) {
    TempDirectory directory;
    const std::string name = directory.write("list.txt", c.bytes);
    WordList list;
    ListLetters letters;
    // Starts as the opposite of what is expected, so the check below fails if the loader leaves it
    // unset.
    bool learnt = !c.decoded;
    Stop stop;
    ASSERT_TRUE(loadWordListAndLetters(name, list, &letters, &learnt, stop)) << stop.place;
    EXPECT_EQ(learnt, c.decoded) << c.bytes;
    if (!learnt) {
      // No half-decoded codes may remain, since the letters still have to be learnt from the list.
      EXPECT_TRUE(letters.codes.empty());
      continue;
    }
    // A fresh alphabet is enough for the comparison: plain ASCII letters have their own values as
    // codes, so the loader can decode them without knowing any alphabet.
    Alphabet alphabet;
    ListLetters expected;
    ASSERT_TRUE(learnListLetters(alphabet, list, expected));
    EXPECT_EQ(letters.codes, expected.codes) << c.bytes;
    EXPECT_EQ(letters.wordStarts, expected.wordStarts) << c.bytes;
    EXPECT_EQ(letters.letterBytes, expected.letterBytes) << c.bytes;
  }
}

struct StopCase {
  std::string bytes;
  std::string placeAfterName;  // the stop message from behind the file name
};

TEST(Loader, StopsOnACountThatIsNoUsableNumber) {
  const std::string range = ": the count must lie from 0 to 32767.";
  const StopCase cases[] = {
      {"T\r\nwords\r\na\r\n", " (line 2)."},
      {"T\r\n12a\r\na\r\n", " (line 2)."},
      {"T\r\n12,\r\na\r\n", " (line 2)."},
      {"T\r\n\r\n\r\n-1\r\na\r\n", " (line 4)" + range},
      {"T\r\n40000\r\na\r\n", " (line 2)" + range},
      {"T\r\n99999999999999999999999\r\n", " (line 2)" + range},
  };
  for (const StopCase& example : cases) {
    TempDirectory directory;
    std::string name = directory.write("list.txt", example.bytes);
    LoadOutcome outcome;
    loadFile(outcome, name);
    ASSERT_TRUE(outcome.stopped) << example.bytes;
    EXPECT_EQ(outcome.stop.errorNumber, 106) << example.bytes;
    std::string expected = "Runtime error 106 at reading the word count of \"" + name + "\"" +
                           example.placeAfterName;
    EXPECT_EQ(stopText(outcome.stop), expected);
    EXPECT_EQ(wordCount(outcome.list), 0) << example.bytes;
    // The words themselves are checked as well as the count, so a stop leaves no entries behind.
    EXPECT_TRUE(outcome.list.words.empty()) << example.bytes;
  }
}

TEST(Loader, StopsWhenTheFileDoesNotOpen) {
  TempDirectory directory;
  // A name that does not exist and a directory must both stop with error 2, although some systems
  // let a directory be opened and fail at the first read.
  const std::string names[] = {(directory.path / "missing.txt").string(),
                               directory.path.string()};
  for (const std::string& name : names) {
    LoadOutcome outcome;
    loadFile(outcome, name);
    ASSERT_TRUE(outcome.stopped) << name;
    EXPECT_EQ(outcome.stop.errorNumber, 2);
    EXPECT_EQ(stopText(outcome.stop), "Runtime error 2 at opening \"" + name + "\".");
  }
}

}  // namespace
}  // namespace varlune
