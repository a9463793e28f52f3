// One pass on screen: the score grid of a word pair, its alignment and its
// verdict, with single keys to move between pairs, set the minimum match,
// switch passes and quit.
#pragma once
#include <string>
#include <vector>

#include "console/console.h"
#include "flow/run.h"

namespace varlune {

constexpr int pageStep = 20;
constexpr int entryRow = 24;
constexpr int largestMinimumMatch = 80;

// The pair on show and everything drawn of it.
struct PairView {
  int currentPair = 1;
  std::vector<Letter> firstLetters;
  std::vector<Letter> secondLetters;
  std::vector<std::string> firstSpelling;   // each letter as written, visible
  std::vector<std::string> secondSpelling;
  std::vector<Letter> alignedFirst;
  std::vector<Letter> alignedSecond;
};

// The table that pass 1 or pass 2 works on.
CorrespondenceTable& passTable(Run& run, int passNumber);

// Reads the letters of pair `index` and aligns them over the table.
void alignShownPair(Run& run, int passNumber, PairView& view);
void drawPairScreen(ScreenModel& screen, Run& run, int passNumber,
                    const PairView& view);

// Returns on O (quitRequested false) or a confirmed Q (quitRequested true).
void browsePairs(Console& console, Run& run, int passNumber,
                 bool& quitRequested);

}  // namespace varlune
