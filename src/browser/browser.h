// One pass on screen: the score grid of a word pair, its alignment and its
// verdict, with single keys to move between pairs, set the minimum match,
// switch passes and quit.
#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "align/alignment.h"
#include "align/minimum_match.h"
#include "console/console.h"
#include "passes/prepared_run.h"
#include "stats/table.h"
#include "wordlists/alphabet.h"

namespace varlune {

constexpr int pageStep = 20;
constexpr int entryRow = 24;

// What the browser shows: the two lists, their letters and one pass's scored
// table. It reads them and changes none of them.
struct BrowsedPass {
  const WordList* firstList = nullptr;
  const WordList* secondList = nullptr;
  const ListLetters* firstLetters = nullptr;  // made of firstList
  const ListLetters* secondLetters = nullptr;
  const CorrespondenceTable* table = nullptr;
  int passNumber = 1;
};

// The lists' letters and the table of pass 1 or 2 of a prepared run.
BrowsedPass browsedPassOf(const PreparedRun& run, int passNumber);

// The number of pairs to browse: the first list's words.
int browsedPairCount(const BrowsedPass& pass);

// The pair on show and everything drawn of it.
struct PairView {
  int currentPair = 1;
  std::span<const Letter> firstLetters;
  std::span<const Letter> secondLetters;
  std::vector<std::string_view> firstSpelling;  // each letter as written
  std::vector<std::string_view> secondSpelling;
  Alignment alignment;
};

// Reads the letters of the current pair and aligns them over the pass's
// table in `work`.
void alignShownPair(const BrowsedPass& pass, int minimumMatch, AlignmentWork& work,
                    PairView& view);
void drawPairScreen(ScreenModel& screen, const BrowsedPass& pass, int minimumMatch,
                    const PairView& view);

// Returns on O (quitRequested false) or a confirmed Q (quitRequested true).
// The M command changes `minimumMatch`.
void browsePairs(Console& console, const BrowsedPass& pass, int& minimumMatch,
                 bool& quitRequested);

}  // namespace varlune
