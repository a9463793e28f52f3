#include "browser/browser.h"

#include <algorithm>

#include "align/alignment.h"
#include "align/verdict.h"
#include "text/keys.h"
#include "text/letters_text.h"

namespace varlune {

namespace {

// Each letter of a word as its list wrote it: the grapheme itself for UTF-8,
// the code page's character for a byte of an 8-bit list.
void spellWord(const WordList& list, int index,
               std::vector<std::string>& spelling) {
  std::vector<std::string_view> letters;
  splitLetters(wordAt(list, index), list.encoding, letters);
  spelling.clear();
  for (std::string_view letter : letters) {
    if (list.encoding == TextEncoding::eightBit) {
      spelling.emplace_back(cp437Glyph(static_cast<unsigned char>(letter[0])));
    } else {
      spelling.emplace_back(letter);
    }
  }
}

void writeSpelling(ScreenModel& screen, const std::vector<std::string>& spelling) {
  for (const std::string& letter : spelling) writeLetter(screen, letter, 0);
}

// An aligned string shows each word letter as written and a space at a gap.
void writeAligned(ScreenModel& screen, const std::vector<Letter>& aligned,
                  const std::vector<std::string>& spelling) {
  std::size_t next = 0;
  for (Letter letter : aligned) {
    if (letter == gapLetter || next >= spelling.size()) {
      writeText(screen, " ");
    } else {
      writeLetter(screen, spelling[next++], 0);
    }
  }
}

void drawGrid(ScreenModel& screen, const CorrespondenceTable& table,
              const PairView& view) {
  writeText(screen, " ");
  for (const std::string& letter : view.secondSpelling) writeLetter(screen, letter, 4);
  endLine(screen);
  for (std::size_t i = 0; i < view.firstSpelling.size(); ++i) {
    writeLetter(screen, view.firstSpelling[i], 0);
    for (std::size_t j = 0; j < view.secondSpelling.size(); ++j) {
      std::size_t cell = (i + 1) * gridSize + (j + 1);
      writeNumber(screen, table.similarityGrid[cell], 4);
    }
    endLine(screen);
  }
}

void drawPairLines(ScreenModel& screen, Run& run, int passNumber,
                   const PairView& view) {
  const CorrespondenceTable& table = passTable(run, passNumber);
  writeSpelling(screen, view.firstSpelling);
  writeText(screen, "/");
  writeSpelling(screen, view.secondSpelling);
  writeText(screen, "  (word pair #");
  writeNumber(screen, view.currentPair, 0);
  writeText(screen, ", pass #");
  writeNumber(screen, passNumber, 0);
  writeText(screen, ")");
  endLine(screen);
  writeText(screen, judgeRelatedness(table, view.alignedFirst, view.alignedSecond));
  writeText(screen, ".");
  endLine(screen);
  if (run.minimumMatch > 0) {
    writeText(screen, "I allowed only for matches >= ");
    writeNumber(screen, run.minimumMatch, 0);
  } else {
    writeText(screen, "I allowed for all possible matches");
  }
  writeText(screen, ".");
  endLine(screen);
  writeText(screen, "The best I found were: ");
  writeAligned(screen, view.alignedFirst, view.firstSpelling);
  endLine(screen);
  writeText(screen, std::string(23, ' '));
  writeAligned(screen, view.alignedSecond, view.secondSpelling);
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
  value = readKeyboardNumber(console);
  bool valid = ioResult(console) == 0;
  clearEntryRow(console.screen);
  return valid;
}

void jumpToPair(Console& console, int wordPairCount, int& currentPair) {
  int number = 0;
  if (!readEntry(console, "Jump to word pair #", number)) return;
  currentPair = std::clamp(number, 1, wordPairCount);
}

void setMinimumMatch(Console& console, Run& run) {
  int number = 0;
  if (!readEntry(console, "Minimum for a match (0..80): ", number)) return;
  if (number >= 0 && number <= largestMinimumMatch) run.minimumMatch = number;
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
bool carryOutCommand(Console& console, Run& run, int& currentPair,
                     bool& quitRequested) {
  int key = upperCase(readKey(console));
  switch (key) {
    case keyEnter:
    case 'N': moveByScanCode(scanDown, run.wordPairCount, currentPair); break;
    case 'P': moveByScanCode(scanUp, run.wordPairCount, currentPair); break;
    case 'J': jumpToPair(console, run.wordPairCount, currentPair); break;
    case 'M': setMinimumMatch(console, run); break;
    case 'O': return true;
    case 'Q': quitRequested = confirmQuit(console); return quitRequested;
    case 0: moveByScanCode(readKey(console), run.wordPairCount, currentPair); break;
    default: break;
  }
  return false;
}

}  // namespace

CorrespondenceTable& passTable(Run& run, int passNumber) {
  return passNumber == 1 ? run.firstPassTable : run.secondPassTable;
}

void alignShownPair(Run& run, int passNumber, PairView& view) {
  const int index = view.currentPair;
  wordLetters(run.alphabet, run.firstList.encoding, wordAt(run.firstList, index),
              view.firstLetters);
  wordLetters(run.alphabet, run.secondList.encoding,
              wordAt(run.secondList, index), view.secondLetters);
  spellWord(run.firstList, index, view.firstSpelling);
  spellWord(run.secondList, index, view.secondSpelling);
  alignPair(passTable(run, passNumber), view.firstLetters, view.secondLetters,
            run.minimumMatch, view.alignedFirst, view.alignedSecond);
}

void drawPairScreen(ScreenModel& screen, Run& run, int passNumber,
                    const PairView& view) {
  const int firstLength = static_cast<int>(view.firstSpelling.size());
  clearScreen(screen);
  if (firstLength < 12) moveCursor(screen, 1, 12 - firstLength);
  drawGrid(screen, passTable(run, passNumber), view);
  endLine(screen);
  if (firstLength < 12) moveCursor(screen, 1, 15);
  drawPairLines(screen, run, passNumber, view);
  endLine(screen);
  writeText(screen, "N(ext), P(revious), J(ump), M(inimum match), ");
  writeText(screen, "O(ther pass), Q(uit) ?");
}

void browsePairs(Console& console, Run& run, int passNumber,
                 bool& quitRequested) {
  quitRequested = false;
  PairView view;
  for (;;) {
    alignShownPair(run, passNumber, view);
    drawPairScreen(console.screen, run, passNumber, view);
    if (carryOutCommand(console, run, view.currentPair, quitRequested)) return;
  }
}

}  // namespace varlune
