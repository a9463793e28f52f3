#include "browser/browser.h"

#include <algorithm>

#include "align/alignment.h"
#include "align/verdict.h"
#include "passes/passes.h"
#include "text/keys.h"

namespace varlune {

namespace {

void writeSpelling(ScreenModel& screen, const std::vector<std::string_view>& spelling) {
  for (std::string_view letter : spelling) writeLetter(screen, letter, 0);
}

// The widest letter of a spelling, in cells: 1 for the letters of a list
// file, each one letter as a reader sees it; more for a dataset's segment
// such as "tʃ", which the grid and the alignment make room for.
int widestLetter(const std::vector<std::string_view>& spelling) {
  int widest = 1;
  for (std::string_view letter : spelling) widest = std::max(widest, letterCells(letter));
  return widest;
}

// A letter written from the left of a field of `width` cells.
void writeLetterLeft(ScreenModel& screen, std::string_view letter, int width) {
  writeText(screen, letter);
  for (int cells = letterCells(letter); cells < width; ++cells) writeText(screen, " ");
}

// The letter of a word at each position of an aligned string, or none at a gap.
std::vector<std::string_view> alignedLetters(const std::vector<Letter>& aligned,
                                             const std::vector<std::string_view>& spelling) {
  std::vector<std::string_view> letters;
  std::size_t next = 0;
  for (Letter letter : aligned) {
    const bool gap = letter == gapLetter || next >= spelling.size();
    letters.push_back(gap ? std::string_view() : spelling[next++]);
  }
  return letters;
}

// An aligned string shows each word letter as written and a space at a gap,
// each position as wide as the wider letter the two strings hold there.
void writeAligned(ScreenModel& screen, const std::vector<std::string_view>& letters,
                  const std::vector<std::string_view>& facing) {
  for (std::size_t k = 0; k < letters.size(); ++k) {
    const int width = std::max({1, letterCells(letters[k]),
                                k < facing.size() ? letterCells(facing[k]) : 0});
    if (letters[k].empty()) {
      for (int cells = 0; cells < width; ++cells) writeText(screen, " ");
    } else {
      writeLetterLeft(screen, letters[k], width);
    }
  }
}

// The header of the second word's letters, each in a field of 4 cells (or
// one more than its widest letter), after a column as wide as the first
// word's widest letter; then a row per letter of the first word.
void drawGrid(ScreenModel& screen, const CorrespondenceTable& table,
              const PairView& view) {
  const int labelWidth = widestLetter(view.firstSpelling);
  const int fieldWidth = std::max(4, widestLetter(view.secondSpelling) + 1);
  writeLetterLeft(screen, " ", labelWidth);
  for (std::string_view letter : view.secondSpelling) writeLetter(screen, letter, fieldWidth);
  endLine(screen);
  for (std::size_t i = 0; i < view.firstSpelling.size(); ++i) {
    writeLetterLeft(screen, view.firstSpelling[i], labelWidth);
    for (std::size_t j = 0; j < view.secondSpelling.size(); ++j) {
      writeNumber(screen, matchScore(table, view.firstLetters[i], view.secondLetters[j]),
                  fieldWidth);
    }
    endLine(screen);
  }
}

void drawPairLines(ScreenModel& screen, const BrowsedPass& pass, int minimumMatch,
                   const PairView& view) {
  writeSpelling(screen, view.firstSpelling);
  writeText(screen, "/");
  writeSpelling(screen, view.secondSpelling);
  writeText(screen, "  (word pair #");
  writeNumber(screen, view.currentPair, 0);
  writeText(screen, ", pass #");
  writeNumber(screen, pass.passNumber, 0);
  writeText(screen, ")");
  endLine(screen);
  writeText(screen, verdictSentenceOf(view.alignment));
  writeText(screen, ".");
  endLine(screen);
  if (minimumMatch > 0) {
    writeText(screen, "I allowed only for matches >= ");
    writeNumber(screen, minimumMatch, 0);
  } else {
    writeText(screen, "I allowed for all possible matches");
  }
  writeText(screen, ".");
  endLine(screen);
  const std::vector<std::string_view> first =
      alignedLetters(view.alignment.alignedFirst, view.firstSpelling);
  const std::vector<std::string_view> second =
      alignedLetters(view.alignment.alignedSecond, view.secondSpelling);
  writeText(screen, "The best I found were: ");
  writeAligned(screen, first, second);
  endLine(screen);
  writeText(screen, std::string(23, ' '));
  writeAligned(screen, second, first);
  endLine(screen);
}

void clearEntryRow(ScreenModel& screen) {
  moveCursor(screen, 1, entryRow);
  clearToEndOfLine(screen);
}

// A number entry on row 24; returns false when what was typed is no number.
bool readEntry(Console& console, std::string_view prompt, int& value) {
  clearEntryRow(console.screen);
  writeText(console.screen, prompt);
  std::int16_t number = 0;
  bool valid = readKeyboardNumber(console, number);
  value = number;
  clearEntryRow(console.screen);
  return valid;
}

void jumpToPair(Console& console, int wordPairCount, int& currentPair) {
  int number = 0;
  if (!readEntry(console, "Jump to word pair #", number)) return;
  currentPair = std::clamp(number, 1, wordPairCount);
}

void setMinimumMatch(Console& console, int& minimumMatch) {
  int number = 0;
  if (!readEntry(console, "Minimum for a match (0..80): ", number)) return;
  if (number >= 0 && number <= largestMinimumMatch) minimumMatch = number;
}

bool confirmQuit(Console& console) {
  clearEntryRow(console.screen);
  writeText(console.screen, "Really quit? If yes, press Q again: ");
  int key = readKey(console);
  if (key == 0) readKey(console);  // the scan code answers nothing
  clearEntryRow(console.screen);
  return upperCase(key) == 'Q';
}

void moveByScanCode(int scanCode, int wordPairCount, int& currentPair) {
  switch (scanCode) {
    case scanUp: currentPair = currentPair > 1 ? currentPair - 1 : wordPairCount; break;
    case scanDown: currentPair = currentPair < wordPairCount ? currentPair + 1 : 1; break;
    case scanHome: currentPair = 1; break;
    case scanEnd: currentPair = wordPairCount; break;
    case scanPageUp: currentPair = std::max(currentPair - pageStep, 1); break;
    case scanPageDown: currentPair = std::min(currentPair + pageStep, wordPairCount); break;
    default: break;
  }
}

// Carries out one command key; returns true when the browser is to leave.
bool carryOutCommand(Console& console, int wordPairCount, int& minimumMatch,
                     int& currentPair, bool& quitRequested) {
  int key = upperCase(readKey(console));
  switch (key) {
    case keyEnter:
    case 'N': moveByScanCode(scanDown, wordPairCount, currentPair); break;
    case 'P': moveByScanCode(scanUp, wordPairCount, currentPair); break;
    case 'J': jumpToPair(console, wordPairCount, currentPair); break;
    case 'M': setMinimumMatch(console, minimumMatch); break;
    case 'O': return true;
    case 'Q': quitRequested = confirmQuit(console); return quitRequested;
    case 0: moveByScanCode(readKey(console), wordPairCount, currentPair); break;
    default: break;
  }
  return false;
}

}  // namespace

BrowsedPass browsedPassOf(const PreparedRun& run, int passNumber) {
  return {&run.firstList,    &run.secondList, &run.firstLetters,
          &run.secondLetters, &passTable(run, passNumber), passNumber};
}

int browsedPairCount(const BrowsedPass& pass) {
  return decodedWordCount(*pass.firstLetters);
}

void alignShownPair(const BrowsedPass& pass, int minimumMatch, AlignmentWork& work,
                    PairView& view) {
  const int index = view.currentPair;
  view.firstLetters = lettersOfWord(*pass.firstLetters, index);
  view.secondLetters = lettersOfWord(*pass.secondLetters, index);
  spellingOfWord(*pass.firstList, *pass.firstLetters, index, view.firstSpelling);
  spellingOfWord(*pass.secondList, *pass.secondLetters, index, view.secondSpelling);
  alignPair(*pass.table, view.firstLetters, view.secondLetters, minimumMatch, work,
            view.alignment);
}

void drawPairScreen(ScreenModel& screen, const BrowsedPass& pass, int minimumMatch,
                    const PairView& view) {
  const int firstLength = static_cast<int>(view.firstSpelling.size());
  clearScreen(screen);
  if (firstLength < 12) moveCursor(screen, 1, 12 - firstLength);
  drawGrid(screen, *pass.table, view);
  endLine(screen);
  if (firstLength < 12) moveCursor(screen, 1, 15);
  drawPairLines(screen, pass, minimumMatch, view);
  endLine(screen);
  writeText(screen, "N(ext), P(revious), J(ump), M(inimum match), ");
  writeText(screen, "O(ther pass), Q(uit) ?");
}

void browsePairs(Console& console, const BrowsedPass& pass, int& minimumMatch,
                 bool& quitRequested) {
  quitRequested = false;
  PairView view;
  AlignmentWork work = newAlignmentWork();
  const int wordPairCount = browsedPairCount(pass);
  for (;;) {
    alignShownPair(pass, minimumMatch, work, view);
    drawPairScreen(console.screen, pass, minimumMatch, view);
    if (carryOutCommand(console, wordPairCount, minimumMatch, view.currentPair,
                        quitRequested)) {
      return;
    }
  }
}

}  // namespace varlune
