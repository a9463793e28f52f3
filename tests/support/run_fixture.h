// Runs built in memory for screen tests: word lists without files, the
// first pass computed, and the browser driven by scripted keys.
#pragma once
#include <string>
#include <vector>

#include "console/console.h"
#include "flow/run.h"

namespace varlune::testing {

// Terminal byte sequences of the keys without a character.
inline constexpr const char* keyUp = "\x1b[A";
inline constexpr const char* keyDown = "\x1b[B";
inline constexpr const char* keyHome = "\x1b[H";
inline constexpr const char* keyEnd = "\x1b[F";
inline constexpr const char* keyPageUp = "\x1b[5~";
inline constexpr const char* keyPageDown = "\x1b[6~";

WordList listOf(const std::vector<std::string>& words,
                TextEncoding encoding = TextEncoding::utf8);

// A run over the two word lists, prepared as the program prepares one (its
// letters learnt, its tables obtained) and its first pass computed.
void prepareRun(Run& run, const std::vector<std::string>& firstWords,
                const std::vector<std::string>& secondWords);

// Browses a pass with the keys until they run out; gives the console as
// the last key left it.
struct BrowseOutcome {
  Console console;
  bool quitRequested = false;
  bool returned = false;  // browsePairs returned (O or a confirmed Q)
};
BrowseOutcome browseWithKeys(Run& run, int passNumber, const std::string& keys);

// Every row of the screen, trailing blanks removed.
std::vector<std::string> allRows(const ScreenModel& screen);
std::string trimmedRow(const ScreenModel& screen, int row);
// The row (from 1) whose text contains the needle, or 0.
int rowContaining(const ScreenModel& screen, const std::string& needle);
// The pair number of the pair line, or 0 when there is none.
int shownPair(const ScreenModel& screen);

}  // namespace varlune::testing
