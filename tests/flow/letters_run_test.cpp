// Whole runs from files: plain ASCII lists keep the results they always had,
// and letters beyond ASCII take part like any other letter.
#include <gtest/gtest.h>

#include "align/alignment.h"
#include "align/verdict.h"
#include "browser/browser.h"
#include "flow/driver.h"
#include "support/letter_codes.h"
#include "support/run_fixture.h"
#include "support/temp_files.h"

namespace varlune {
namespace {

using namespace varlune::testing;

std::vector<std::string> repeated(const std::string& word, int times) {
  return std::vector<std::string>(static_cast<std::size_t>(times), word);
}

std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Loads two lists from files and computes the first pass, as a run does.
struct LoadedRun {
  TempDirectory directory;
  varlune::Run run;
  Console console = scriptedConsole("");

  LoadedRun(const std::string& firstText, const std::string& secondText) {
    run.prepared.firstFileName = directory.write("first.txt", firstText);
    run.prepared.secondFileName = directory.write("second.txt", secondText);
    loadBothLists(console, run);
    computeFirstPass(run.prepared);
  }

  Letter code(const std::string& letter) {
    const std::vector<Letter> letters =
        testing::knownLetterCodes(run.prepared.alphabet, TextEncoding::utf8, letter);
    return letters.size() == 1 ? letters[0] : unknownLetter;
  }
};

TEST(AsciiRun, FiveAgainstFiveGivesTheKnownScores) {
  // Only a against e five times and m against n five times: N = 10 and every
  // total 5, so the counted pairs score 79 and the crossed pairs 1.
  LoadedRun loaded(wordListText("A", joined(repeated("a", 5), repeated("m", 5))),
                   wordListText("B", joined(repeated("e", 5), repeated("n", 5))));
  const CorrespondenceTable& table = loaded.run.prepared.firstPassTable;
  EXPECT_EQ(table.letterCount, 128);
  EXPECT_EQ(table.grandTotal, 10);
  EXPECT_EQ(pairCount(table, 'a', 'e'), 5u);
  EXPECT_EQ(matchScore(table, 'a', 'e'), 79);
  EXPECT_EQ(matchScore(table, 'm', 'n'), 79);
  EXPECT_EQ(matchScore(table, 'a', 'n'), 1);
  EXPECT_EQ(matchScore(table, 'm', 'e'), 1);
}

TEST(AsciiRun, OnePairFiveTimesScores40) {
  LoadedRun loaded(wordListText("A", repeated("a", 5)), wordListText("B", repeated("e", 5)));
  EXPECT_EQ(matchScore(loaded.run.prepared.firstPassTable, 'a', 'e'), 40);
  EXPECT_EQ(matchScore(loaded.run.prepared.firstPassTable, 'e', 'a'), 0);
}

TEST(UnicodeRun, IpaLettersAndComposedFormsAreLettersOfTheTable) {
  const std::string composed = "\xC3\xA3";      // ã as one code point
  const std::string decomposed = "a\xCC\x83";   // a and a combining tilde
  const std::string esh = "\xCA\x83";           // ʃ
  LoadedRun loaded(
      wordListText("IPA", joined(repeated(esh, 5),
                                 joined(repeated(composed, 3), repeated(decomposed, 2)))),
      wordListText("Plain", joined(repeated("s", 5), repeated("n", 5))));
  const varlune::Run& run = loaded.run;
  ASSERT_EQ(letterCodeCount(run.prepared.alphabet), 130);  // ʃ and ã beyond ASCII
  Letter eshCode = loaded.code(esh);
  Letter tildeCode = loaded.code(composed);
  EXPECT_EQ(loaded.code(decomposed), tildeCode);
  EXPECT_GE(eshCode, firstExtraLetter);
  // The same counts as the ASCII five-against-five run: ã spelt two ways is
  // one letter, counted five times.
  EXPECT_EQ(pairCount(run.prepared.firstPassTable, tildeCode, 'n'), 5u);
  EXPECT_EQ(matchScore(run.prepared.firstPassTable, eshCode, 's'), 79);
  EXPECT_EQ(matchScore(run.prepared.firstPassTable, tildeCode, 'n'), 79);
  EXPECT_EQ(matchScore(run.prepared.firstPassTable, eshCode, 'n'), 1);

  // ʃã against sn: the chain ʃ-s, ã-n is worth 158 over two positions.
  std::vector<Letter> first = {eshCode, tildeCode};
  std::vector<Letter> second = {'s', 'n'};
  AlignmentWork work = newAlignmentWork();
  Alignment alignment;
  alignPair(run.prepared.firstPassTable, first, second, 50, work, alignment);
  EXPECT_EQ(alignment.alignedFirst, first);
  EXPECT_EQ(alignment.alignedSecond, second);
  EXPECT_EQ(chainAt(work, 1, 1), 158);
  EXPECT_EQ(alignment.firstMatchChain, 158);
  EXPECT_EQ(verdictSentenceOf(alignment), "I am 100% sure that they ARE related");
}

TEST(UnicodeRun, BrowserShowsLettersAsWrittenInTheirColumns) {
  const std::string decomposed = "a\xCC\x83";
  LoadedRun loaded(wordListText("IPA", {"\xCA\x83" + decomposed + "\xC5\x8B"}),
                   wordListText("Plain", {"san"}));
  const BrowsedPass pass = browsedPassOf(loaded.run.prepared, 1);
  AlignmentWork work = newAlignmentWork();
  PairView view;
  alignShownPair(pass, loaded.run.minimumMatch, work, view);
  ScreenModel screen;
  drawPairScreen(screen, pass, loaded.run.minimumMatch, view);
  // Three letters: the header is on row 9, the grid on rows 10 to 12.
  EXPECT_EQ(trimmedRow(screen, 9), "    s   a   n");
  EXPECT_EQ(screenRow(screen, 10)[0].text, "\xCA\x83");
  EXPECT_EQ(screenRow(screen, 11)[0].text, decomposed);  // as the list wrote it
  EXPECT_EQ(screenRow(screen, 12)[0].text, "\xC5\x8B");
  EXPECT_EQ(trimmedRow(screen, 15),
            "\xCA\x83" + decomposed + "\xC5\x8B/san  (word pair #1, pass #1)");
}

TEST(EightBitRun, BytesOfAnEightBitListShowAsTheCodePageDraws) {
  // 0x82 and 0x94 are é and ö in the PC's code page; a lone 0x82 is no
  // UTF-8, so the file is 8-bit and every byte is a letter of its own.
  LoadedRun loaded(wordListText("PC", {"t\x82t\x94"}), wordListText("Plain", {"tete"}));
  ASSERT_EQ(loaded.run.prepared.firstList.encoding, TextEncoding::eightBit);
  const BrowsedPass pass = browsedPassOf(loaded.run.prepared, 1);
  AlignmentWork work = newAlignmentWork();
  PairView view;
  alignShownPair(pass, loaded.run.minimumMatch, work, view);
  ScreenModel screen;
  drawPairScreen(screen, pass, loaded.run.minimumMatch, view);
  EXPECT_EQ(trimmedRow(screen, 15), "t\xC3\xA9t\xC3\xB6/tete  (word pair #1, pass #1)");
}

TEST(UnicodeRun, MoreLettersThanATableTakesStopWithAClearMessage) {
  // 4000 different CJK characters, 80 to a word line.
  std::vector<std::string> words;
  for (int first = 0; first < 4000; first += 80) {
    std::string word;
    for (int offset = first; offset < first + 80; ++offset) {
      const int codePoint = 0x4E00 + offset;
      word += static_cast<char>(0xE0 | (codePoint >> 12));
      word += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
      word += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    words.push_back(word);
  }
  TempDirectory directory;
  varlune::Run run;
  run.prepared.firstFileName = directory.write("han.txt", wordListText("Han", words));
  run.prepared.secondFileName = directory.write("plain.txt", wordListText("Plain", {"a"}));
  Console console = scriptedConsole("");
  int exitCode = -1;
  try {
    loadBothLists(console, run);
  } catch (const ProgramExit& exit) {
    exitCode = exit.exitCode;
  }
  EXPECT_EQ(exitCode, 203);
  const int row = rowContaining(console.screen, "Runtime error 203 at learning the letters of");
  ASSERT_NE(row, 0);
  EXPECT_NE((rowText(console.screen, row) + rowText(console.screen, row + 1) +
             rowText(console.screen, row + 2))
                .find("more different letters than a"),
            std::string::npos);
}

}  // namespace
}  // namespace varlune
