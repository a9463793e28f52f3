#include "passes/prepared_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "console/textfile.h"

#include "support/temp_files.h"
#include "wordlists/builder.h"

namespace varlune {
namespace {

using testing::TempDirectory;
using testing::wordListText;

std::vector<Letter> codesOf(const ListLetters& letters, int index) {
  const std::span<const Letter> codes = lettersOfWord(letters, index);
  return {codes.begin(), codes.end()};
}

const std::vector<std::string> firstWords{"big", "water", "caf\xC3\xA9", "dog"};
const std::vector<std::string> secondWords{"groot", "water", "kofie", "hond", "extra"};

// Files and lists built in memory prepare the same run: the same words, the
// same letter codes and tables of the size the letters need.
TEST(PrepareRun, FilesAndBuiltListsPrepareTheSameRun) {
  TempDirectory directory;
  PreparedRun fromFiles;
  Stop stop;
  ASSERT_TRUE(prepareRun(directory.write("a.txt", wordListText("A", firstWords)),
                         directory.write("b.txt", wordListText("B", secondWords)), fromFiles,
                         stop))
      << stop.place;

  WordList first;
  WordList second;
  ASSERT_TRUE(buildWordList("a", "A", firstWords, first, stop));
  ASSERT_TRUE(buildWordList("b", "B", secondWords, second, stop));
  PreparedRun fromLists;
  ASSERT_TRUE(prepareRunFromLists(first, second, fromLists, stop)) << stop.place;

  for (const PreparedRun* run : {&fromFiles, &fromLists}) {
    EXPECT_EQ(wordPairCount(*run), 4);
    EXPECT_EQ(decodedWordCount(run->firstLetters), 4);
    EXPECT_EQ(decodedWordCount(run->secondLetters), 5);
    EXPECT_EQ(letterCodeCount(run->alphabet), 129);  // plain ASCII and é
    EXPECT_EQ(run->firstPassTable.letterCount, 129);
    EXPECT_EQ(run->secondPassTable.letterCount, 129);
    EXPECT_EQ(run->firstPassTable.pairCounts.size(), std::size_t{129 * 129});
  }
  for (int index = 1; index <= 5; ++index) {
    EXPECT_EQ(codesOf(fromFiles.firstLetters, index), codesOf(fromLists.firstLetters, index));
    EXPECT_EQ(codesOf(fromFiles.secondLetters, index), codesOf(fromLists.secondLetters, index));
  }
  EXPECT_EQ(codesOf(fromFiles.firstLetters, 3), (std::vector<Letter>{'c', 'a', 'f', 128}));
}

// One CJK character per word, each a letter of its own.
std::vector<std::string> distinctLetters(int first, int count) {
  std::vector<std::string> words;
  for (int k = first; k < first + count; ++k) {
    unsigned codePoint = 0x4E00 + static_cast<unsigned>(k);
    words.push_back({static_cast<char>(0xE0 | (codePoint >> 12)),
                     static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (codePoint & 0x3F))});
  }
  return words;
}

// Every step that fails gives its stop: the error number and a place that
// names the file and what was being done. Nothing is written anywhere.
TEST(PrepareRun, StopsWithTheNumberAndPlaceOfTheStepThatFailed) {
  TempDirectory directory;
  const std::string good = directory.write("good.txt", wordListText("G", {"a"}));
  const std::string badCount = directory.write("count.txt", "T\r\nmany\r\na\r\n");
  const std::string missing = (directory.path / "missing.txt").string();
  // Together the lists hold one letter more than a table takes.
  const int room = maxLetterCodes - firstExtraLetter;
  const std::string half = directory.write("half.txt", wordListText("H", distinctLetters(0, 2000)));
  const std::string rest =
      directory.write("rest.txt", wordListText("R", distinctLetters(2000, room - 1999)));
  struct Case {
    std::string first;
    std::string second;
    int errorNumber;
    std::string place;
  };
  const Case cases[] = {
      {missing, good, 2, "opening \"" + missing + "\""},
      {good, missing, 2, "opening \"" + missing + "\""},
      {good, badCount, 106, "reading the word count of \"" + badCount + "\" (line 2)"},
      {half, rest, 203,
       "learning the letters of \"" + rest +
           "\": the two lists hold more different letters than a table can take (3968 beyond "
           "plain ASCII)"},
  };
  for (const Case& c : cases) {
    PreparedRun run;
    Stop stop;
    EXPECT_FALSE(prepareRun(c.first, c.second, run, stop)) << c.place;
    EXPECT_EQ(stop.errorNumber, c.errorNumber) << c.place;
    EXPECT_EQ(stop.place, c.place);
  }
  PreparedRun fits;
  Stop stop;
  EXPECT_TRUE(prepareRun(half, good, fits, stop)) << stop.place;
}

// The lists load side by side; each gives its own stop, the first list's
// first. When the first fails, the second's reading is given up at once,
// even of a file that never ends a line; a raised cancel flag gives up both.
// Under the thread sanitizer this also finds any unguarded sharing.
TEST(PrepareRunOnThreads, BothListsLoadAtOnceAndAFaultInTheFirstGivesUpTheSecond) {
  TempDirectory directory;
  const std::string good = directory.write("good.txt", wordListText("G", firstWords));
  const std::string other = directory.write("other.txt", wordListText("O", secondWords));
  const std::string badCount = directory.write("count.txt", "T\r\nmany\r\na\r\n");
  const std::string endless = directory.write("endless.txt", "");
  std::filesystem::resize_file(endless, 50'000'000'000ULL);

  PreparedRun run;
  Stop stop;
  int failedList = -1;
  run.firstFileName = good;
  run.secondFileName = other;
  ASSERT_TRUE(loadRunLists(run, stop, failedList)) << stop.place;
  EXPECT_EQ(failedList, 0);
  EXPECT_EQ(wordCount(run.firstList), 4);
  EXPECT_EQ(wordCount(run.secondList), 5);

  run.firstFileName = badCount;
  run.secondFileName = endless;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(loadRunLists(run, stop, failedList));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(failedList, 1);
  EXPECT_EQ(stop.errorNumber, 106);

  run.firstFileName = good;
  run.secondFileName = badCount;
  EXPECT_FALSE(loadRunLists(run, stop, failedList));
  EXPECT_EQ(failedList, 2);
  EXPECT_EQ(stop.place, "reading the word count of \"" + badCount + "\" (line 2)");

  const std::atomic<bool> raised{true};
  run.firstFileName = endless;
  run.secondFileName = endless;
  EXPECT_FALSE(loadRunLists(run, stop, failedList, CancelFlag{&raised}));
  EXPECT_EQ(failedList, 1);
  EXPECT_EQ(stop.errorNumber, readCancelled);
}

}  // namespace
}  // namespace varlune
