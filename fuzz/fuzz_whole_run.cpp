// A whole run without the keyboard: two word lists from the input, both
// passes, and every pair (the first 200) aligned and drawn in both passes,
// the drawing within a budget of grid cells.
// Input: one byte for minimumMatch (0 to 80), then the first list's file,
// the bytes FF FE, and the second list's file; without FF FE both lists are
// the same file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "align/verdict.h"
#include "browser/browser.h"
#include "console/console.h"
#include "flow/driver.h"
#include "flow/run.h"
#include "scratch_file.h"
#include "word_list_checks.h"
#include "wordlists/loader.h"

namespace {

using namespace varlune;
using fuzzing::require;

constexpr int pairsBrowsed = 200;
// Grid cells drawn per input, over both passes. The grid of a pair of long
// words scrolls the screen model hundreds of times; the budget draws two
// pairs of 80 letters, or every pair of the usual lengths, so that the
// fuzzer spends its time on many inputs rather than on long scrolls.
constexpr std::size_t gridCellBudget = 2 * 81 * 81;
constexpr std::string_view listSeparator = "\xFF\xFE";

struct RunInput {
  int minimumMatch = 0;
  std::string_view firstFile;
  std::string_view secondFile;
};

RunInput splitInput(const std::uint8_t* data, std::size_t size) {
  RunInput input;
  input.minimumMatch = data[0] % (largestMinimumMatch + 1);
  std::string_view files(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::size_t separator = files.find(listSeparator);
  input.firstFile = files.substr(0, separator);
  input.secondFile = separator == std::string_view::npos
                         ? files
                         : files.substr(separator + listSeparator.size());
  return input;
}

std::string writeList(const char* name, std::string_view bytes) {
  return fuzzing::writeScratchFile(name, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   bytes.size());
}

// Loads both lists as the driver does; false when a load stopped.
bool loadLists(Run& run, const RunInput& input) {
  Console console = scriptedConsole("");
  try {
    loadWordList(console, writeList("first.txt", input.firstFile), run.firstList);
    loadWordList(console, writeList("second.txt", input.secondFile), run.secondList);
  } catch (const ProgramExit& exit) {
    fuzzing::requireLoaderStop(console, exit.exitCode);
    return false;
  }
  fuzzing::requireLoadedList(run.firstList);
  fuzzing::requireLoadedList(run.secondList);
  return true;
}

// Lists with more letters than a table takes stop the program; the letters
// left unlearnt here are unknown, which the computation must bear as well.
void prepareTables(Run& run) {
  learnLetters(run.alphabet, run.firstList);
  learnLetters(run.alphabet, run.secondList);
  const int letterCount = letterCodeCount(run.alphabet);
  run.firstPassTable = newCorrespondenceTable(letterCount);
  run.secondPassTable = newCorrespondenceTable(letterCount);
  run.wordPairCount = run.firstList.wordCount;
}

void requireScoresBelow100(const CorrespondenceTable& table) {
  require(std::all_of(table.matchScores.begin(), table.matchScores.end(),
                      [](std::uint8_t score) { return score <= 99; }),
          "every match score lies in 0..99");
}

std::vector<Letter> withoutGaps(const std::vector<Letter>& aligned) {
  std::vector<Letter> letters;
  std::copy_if(aligned.begin(), aligned.end(), std::back_inserter(letters),
               [](Letter letter) { return letter != gapLetter; });
  return letters;
}

void requireSoundAlignment(Run& run, int passNumber, const PairView& view) {
  const CorrespondenceTable& table = passTable(run, passNumber);
  require(view.firstSpelling.size() == view.firstLetters.size() &&
              view.secondSpelling.size() == view.secondLetters.size(),
          "every letter of a word has its spelling");
  require(view.alignedFirst.size() == view.alignedSecond.size(),
          "the aligned strings have equal length");
  for (std::size_t p = 0; p < view.alignedFirst.size(); ++p) {
    const Letter first = view.alignedFirst[p];
    const Letter second = view.alignedSecond[p];
    require(first != gapLetter || second != gapLetter, "never a gap against a gap");
    if (first != gapLetter && second != gapLetter) {
      require(matchScore(table, first, second) >= run.minimumMatch,
              "a matched pair scores at least minimumMatch");
    }
  }
  require(withoutGaps(view.alignedFirst) == view.firstLetters,
          "the first aligned string without gaps is the first word");
  require(withoutGaps(view.alignedSecond) == view.secondLetters,
          "the second aligned string without gaps is the second word");
  const int relatedness = relatednessOf(table, view.alignedFirst, view.alignedSecond);
  require(relatedness >= -100 && relatedness <= 100, "relatedness lies in -100..100");
}

void browseEveryPair(Run& run, int passNumber, ScreenModel& screen,
                     std::size_t& cellsLeft) {
  PairView view;
  const int lastPair = std::min(run.wordPairCount, pairsBrowsed);
  for (int pair = 1; pair <= lastPair; ++pair) {
    view.currentPair = pair;
    alignShownPair(run, passNumber, view);
    requireSoundAlignment(run, passNumber, view);
    const std::size_t cells =
        (view.firstSpelling.size() + 1) * (view.secondSpelling.size() + 1);
    if (cells > cellsLeft) continue;
    cellsLeft -= cells;
    drawPairScreen(screen, run, passNumber, view);
    fuzzing::requireSoundScreen(screen);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const RunInput input = splitInput(data, size);
  Run run;
  run.firstList = newWordList();
  run.secondList = newWordList();
  if (!loadLists(run, input)) return 0;
  prepareTables(run);
  if (run.wordPairCount < 1) return 0;  // the driver ends such a run at once

  computeFirstPass(run);
  requireScoresBelow100(run.firstPassTable);
  run.minimumMatch = input.minimumMatch;
  computeSecondPass(run);
  requireScoresBelow100(run.secondPassTable);

  ScreenModel screen;
  std::size_t cellsLeft = gridCellBudget;
  browseEveryPair(run, 1, screen, cellsLeft);
  browseEveryPair(run, 2, screen, cellsLeft);
  return 0;
}
