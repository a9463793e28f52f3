/*
 * Drives the browser with scripted keys and checks the pair shown, the screen and the way it was
 * left. A test fills a Run with prepareRun and gives it, with a pass number and the keys, to
 * browseWithKeys, whose outcome holds the final screen and the returned and quitRequested flags.
 * Where the keys run out before a leaving command, returned stays false and the screen is the one
 * on which the browser was waiting, which is how prompts and layouts are examined. Each browse
 * starts at the first pair, but a minimum match entered with M stays in the Run.
 */
#include "browser/browser.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/run_fixture.h"

namespace varlune {
namespace {

using namespace varlune::testing;

// The first added letter changes fastest: stem "ko" gives koaa, koba and, at i = 26, koab. The
// words stay distinct and within a to z up to a count of 26 * 26 = 676.
std::vector<std::string> numberedWords(const std::string& stem, int count) {
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) {
    words.push_back(stem + static_cast<char>('a' + i % 26) +
                    static_cast<char>('a' + i / 26));
  }
  return words;
}

struct MoveCase {
  // Ends up in the name of the test, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::string keys;
  int expectedPair;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class BrowserMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(BrowserMoves, LandOnTheExpectedPair) {
  varlune::Run run;
  // Thirty pairs let one page step of 20 land inside the list, on 21, while a second one meets the
  // end.
  prepareRun(run, numberedWords("ko", 30), numberedWords("ka", 30));
  BrowseOutcome outcome = browseWithKeys(run, 1, GetParam().keys);
  EXPECT_FALSE(outcome.returned);
  EXPECT_EQ(shownPair(outcome.console.screen), GetParam().expectedPair);
}

std::string repeat(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

// Single steps wrap while pages and jumps stop at the ends: N on 30 gives 1, but PageDown on 21
// gives 30. For PageUpSteps20, End and five P reach 25, and 20 less is 5. The key after Q is used
// up as the answer, so in "NQN" the second N does not move. A function key must be taken as a
// whole: F1 arrives as ESC O P, and a loose O would leave the browser while a loose P would step
// back.
INSTANTIATE_TEST_SUITE_P(
    Commands, BrowserMoves,
    ::testing::Values(
        MoveCase{"NextFromFirst", "N", 2}, MoveCase{"LowerCaseNext", "nn", 3},
        MoveCase{"EnterIsNext", "\r", 2},
        MoveCase{"NextWrapsAtLast", std::string(keyEnd) + "N", 1},
        MoveCase{"EnterWrapsAtLast", std::string(keyEnd) + "\r", 1},
        MoveCase{"DownWrapsAtLast", std::string(keyEnd) + keyDown, 1},
        MoveCase{"PreviousWrapsAtFirst", "P", 30},
        MoveCase{"UpWrapsAtFirst", keyUp, 30},
        MoveCase{"UpFromThird", repeat("N", 2) + keyUp, 2},
        MoveCase{"End", keyEnd, 30},
        MoveCase{"Home", std::string(keyEnd) + keyHome, 1},
        MoveCase{"PageDownSteps20", keyPageDown, 21},
        MoveCase{"PageDownStopsAtLast", std::string(keyPageDown) + keyPageDown, 30},
        MoveCase{"PageUpStopsAtFirst", repeat("N", 9) + keyPageUp, 1},
        MoveCase{"PageUpSteps20", std::string(keyEnd) + repeat("P", 5) + keyPageUp, 5},
        MoveCase{"JumpToNumber", "J17\r", 17},
        MoveCase{"JumpToZeroGivesFirst", "J5\rJ0\r", 1},
        MoveCase{"JumpNegativeGivesFirst", "J5\rJ-3\r", 1},
        MoveCase{"JumpPastEndGivesLast", "J31\r", 30},
        MoveCase{"JumpBeyond16BitsGivesLast", "J99999\r", 30},
        MoveCase{"JumpWithLettersKeepsPair", "J5\rJabc\r", 5},
        MoveCase{"JumpHexadecimal", "J$10\r", 16},
        MoveCase{"EmptyEntryLineWaits", "J\r   \r4\r", 4},
        MoveCase{"SecondNumberOnLineFeedsNextJump", "J3 7\rJ", 7},
        MoveCase{"QuitAnsweredByNDoesNotMove", "NQN", 2},
        MoveCase{"QuitAnsweredByCursorKeyDiscardsIt", std::string("NQ") + keyDown, 2},
        MoveCase{"QuitAnsweredByLeftThenQuitAsksAgain", "NQ\x1b[DQ", 2},
        MoveCase{"QuitAnsweredByF1ThenNextMoves", "Q\x1bOPN", 2},
        MoveCase{"QuitAnsweredByDelThenQuitAsksAgain", "NQ\x1b[3~Q", 2},
        MoveCase{"OtherKeysChangeNothing", "NxZ7 ", 2},
        MoveCase{"LeftRightFunctionInsAndDelKeysChangeNothing",
                 "N\x1b[D\x1b[C\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[15~\x1b[17~\x1b[18~\x1b[19~"
                 "\x1b[20~\x1b[21~\x1b[2~\x1b[3~",
                 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrowserLeaving, OtherPassReturnsWithoutQuit) {
  varlune::Run run;
  prepareRun(run, numberedWords("ko", 3), numberedWords("ka", 3));
  // O ends the browse as a quit does, so quitRequested is what lets a caller tell the two apart.
  BrowseOutcome outcome = browseWithKeys(run, 1, "NO");
  EXPECT_TRUE(outcome.returned);
  EXPECT_FALSE(outcome.quitRequested);
}

TEST(BrowserLeaving, QuitNeedsASecondQ) {
  varlune::Run run;
  prepareRun(run, numberedWords("ko", 3), numberedWords("ka", 3));
  for (const char* keys : {"QQ", "Qq", "qq"}) {
    BrowseOutcome outcome = browseWithKeys(run, 2, keys);
    EXPECT_TRUE(outcome.returned) << keys;
    EXPECT_TRUE(outcome.quitRequested) << keys;
  }
  // X answers the quit prompt with no, and the browser is still waiting for keys when they run
  // out, hence neither flag is set.
  BrowseOutcome cancelled = browseWithKeys(run, 1, "QX");
  EXPECT_FALSE(cancelled.returned);
  EXPECT_FALSE(cancelled.quitRequested);
}

TEST(BrowserEntries, PromptsStandOnRow24) {
  varlune::Run run;
  prepareRun(run, numberedWords("ko", 3), numberedWords("ka", 3));
  // Each key opens an entry and no answer follows, so the screen is caught with the prompt still
  // standing.
  EXPECT_EQ(trimmedRow(browseWithKeys(run, 1, "J").console.screen, 24),
            "Jump to word pair #");
  EXPECT_EQ(trimmedRow(browseWithKeys(run, 1, "M").console.screen, 24),
            "Minimum for a match (0..80):");
  EXPECT_EQ(trimmedRow(browseWithKeys(run, 1, "Q").console.screen, 24),
            "Really quit? If yes, press Q again:");
}

struct MinimumCase {
  std::string keys;
  // Rejected entries such as 81 and -1 leave the 50 a prepared run starts with; the limits 0 and
  // 80 are themselves accepted.
  int expectedMinimum;
  const char* thresholdLine;
};

TEST(BrowserEntries, MinimumMatchAcceptsOnly0To80) {
  const MinimumCase cases[] = {
      {"M81\r", 50, "I allowed only for matches >= 50."},
      {"M-1\r", 50, "I allowed only for matches >= 50."},
      {"Mabc\r", 50, "I allowed only for matches >= 50."},
      {"M0\r", 0, "I allowed for all possible matches."},
      {"M80\r", 80, "I allowed only for matches >= 80."},
      {"M7\r", 7, "I allowed only for matches >= 7."},
  };
  for (const MinimumCase& entry : cases) {
    // An accepted minimum would carry over to the next entry, so each one gets its own run.
    varlune::Run run;
    prepareRun(run, numberedWords("ko", 3), numberedWords("ka", 3));
    BrowseOutcome outcome = browseWithKeys(run, 1, entry.keys);
    EXPECT_EQ(run.minimumMatch, entry.expectedMinimum) << entry.keys;
    EXPECT_EQ(trimmedRow(outcome.console.screen, 17), entry.thresholdLine) << entry.keys;
  }
}

TEST(BrowserScreen, ShortFirstWordLayout) {
  varlune::Run run;
  // With a single pair every letter pair is seen once and scores 0.
  prepareRun(run, {"abc"}, {"xy"});
  BrowseOutcome outcome = browseWithKeys(run, 1, "");
  const std::vector<std::string> expected = {
      "", "", "", "", "", "", "", "",
      "    x   y",
      "a   0   0",
      "b   0   0",
      "c   0   0",
      "", "",
      "abc/xy  (word pair #1, pass #1)",
      "I am 100% sure that they are NOT related.",
      "I allowed only for matches >= 50.",
      "The best I found were: abc",
      "                          xy",
      "",
      "N(ext), P(revious), J(ump), M(inimum match), O(ther pass), Q(uit) ?",
      "", "", "", ""};
  EXPECT_EQ(allRows(outcome.console.screen), expected);
  // Screen rows count from 1, so this is the entry at index 20 of the expected list. The command
  // line is 67 characters long, and the cursor waits right behind it.
  EXPECT_EQ(outcome.console.screen.cursorRow, 21);
  EXPECT_EQ(outcome.console.screen.cursorColumn, 68);
}

TEST(BrowserScreen, PassNumberIsTheOneBrowsed) {
  varlune::Run run;
  prepareRun(run, {"abc"}, {"xy"});
  EXPECT_EQ(trimmedRow(browseWithKeys(run, 2, "").console.screen, 15),
            "abc/xy  (word pair #1, pass #2)");
}

struct LayoutCase {
  int firstLength;
  int headerRow;  // 0: scrolled off the screen
  int lastGridRow;
  int pairLineRow;
  int promptRow;
};

// The pair line stays on row 15 until the grid passes row 13, then keeps two rows below it, with
// the command line six rows further down. A 13-letter word ends its grid on row 14, which gives
// rows 16 and 22. At 17 letters the command line would need row 26, so the 25-row screen scrolls
// by one and the header is lost.
TEST(BrowserScreen, LongFirstWordsMoveThePairLineDown) {
  const LayoutCase cases[] = {
      {11, 1, 12, 15, 21}, {12, 1, 13, 15, 21}, {13, 1, 14, 16, 22},
      {16, 1, 17, 19, 25}, {17, 0, 17, 19, 25},
  };
  for (const LayoutCase& layout : cases) {
    varlune::Run run;
    std::string first;
    for (int i = 0; i < layout.firstLength; ++i) first += static_cast<char>('a' + i);
    prepareRun(run, {first}, {"xy"});
    // The open jump entry shows that its prompt keeps to row 24 even where the command line has
    // moved to row 25.
    BrowseOutcome outcome = browseWithKeys(run, 1, "J");
    const ScreenModel& screen = outcome.console.screen;
    SCOPED_TRACE(layout.firstLength);
    EXPECT_EQ(rowContaining(screen, "(word pair #1"), layout.pairLineRow);
    EXPECT_EQ(rowContaining(screen, "    x   y"), layout.headerRow);
    EXPECT_EQ(rowContaining(screen, "N(ext)"), layout.promptRow);
    EXPECT_EQ(trimmedRow(screen, 24), "Jump to word pair #");
    EXPECT_EQ(trimmedRow(screen, layout.lastGridRow),
              std::string(1, first.back()) + "   0   0");
  }
}

TEST(BrowserScreen, LongSecondWordWrapsGridRows) {
  varlune::Run run;
  std::string second;
  for (int i = 0; i < 20; ++i) second += static_cast<char>('A' + i);
  prepareRun(run, {"ab"}, {second});
  // Binding the reference to a member of the returned temporary keeps the whole outcome alive to
  // the end of the test.
  const ScreenModel& screen = browseWithKeys(run, 1, "").console.screen;
  // Header on row 10: 81 characters, so the 20th letter lands on row 11.
  EXPECT_EQ(rowText(screen, 10).substr(73, 7), "   S   ");
  EXPECT_EQ(trimmedRow(screen, 11), "T");
  // The row of a is also 1 + 20 * 4 = 81 characters wide, so 19 scores fit on row 12 and the last
  // stands alone on row 13.
  EXPECT_EQ(trimmedRow(screen, 12).substr(0, 5), "a   0");
  EXPECT_EQ(trimmedRow(screen, 13), "0");
}

TEST(BrowserScreen, WordsBeyondEightyLettersAndEmptyWordsAreShown) {
  std::string longWord;
  // Cycles through the 94 printable ASCII characters from '!' to '~', leaving out the space.
  for (int i = 0; i < 255; ++i) longWord += static_cast<char>('!' + i % 94);
  varlune::Run run;
  prepareRun(run, {longWord, "", "abc"}, {longWord, "xyz", ""});
  for (const std::string keys : {"", "N", "NN"}) {
    BrowseOutcome outcome = browseWithKeys(run, 1, keys + "J");
    const ScreenModel& screen = outcome.console.screen;
    SCOPED_TRACE(keys);
    // Only the first pair is long enough to push the command line to the bottom row; the pairs
    // with an empty word keep the usual row 21.
    EXPECT_EQ(rowContaining(screen, "N(ext), P(revious)"), keys.empty() ? 25 : 21);
    EXPECT_EQ(trimmedRow(screen, 24), "Jump to word pair #");
  }
  // Pair 2: an empty first word, so the second word's letters face gaps.
  BrowseOutcome empty = browseWithKeys(run, 1, "N");
  EXPECT_EQ(trimmedRow(empty.console.screen, 15), "/xyz  (word pair #2, pass #1)");
  // The label before the first word is 23 characters long, and the second word is indented by the
  // same width to stand under it.
  EXPECT_EQ(trimmedRow(empty.console.screen, 19), std::string(23, ' ') + "xyz");
}

TEST(BrowserScreen, LettersWithDiacriticsKeepTheirColumns) {
  varlune::Run run;
  prepareRun(run, {"ça"}, {"ñu"});
  const ScreenModel& screen = browseWithKeys(run, 1, "").console.screen;
  // Cells are indexed from 0 and letters stand four apart. Each of these letters takes two bytes
  // in UTF-8, so counting bytes instead of letters would shift the u away from cell 8.
  EXPECT_EQ(screenRow(screen, 10)[4].text, "ñ");
  EXPECT_EQ(screenRow(screen, 10)[8].text, "u");
  EXPECT_EQ(screenRow(screen, 11)[0].text, "ç");
  EXPECT_EQ(trimmedRow(screen, 15), "ça/ñu  (word pair #1, pass #1)");
}

}  // namespace
}  // namespace varlune
