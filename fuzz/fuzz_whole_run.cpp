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
#include "passes/passes.h"
#include "passes/prepared_run.h"
#include "scratch_file.h"
#include "word_list_checks.h"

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

// Prepares the run as the driver does; false when it stopped.
bool prepareLists(PreparedRun& run, const RunInput& input) {
  Stop stop;
  if (!prepareRun(writeList("first.txt", input.firstFile),
                  writeList("second.txt", input.secondFile), run, stop)) {
    fuzzing::requireLoaderStop(stop);
    return false;
  }
  fuzzing::requireLoadedList(run.firstList);
  fuzzing::requireLoadedList(run.secondList);
  require(decodedWordCount(run.firstLetters) == wordCount(run.firstList) &&
              decodedWordCount(run.secondLetters) == wordCount(run.secondList),
          "every word of a list is decoded");
  return true;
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

bool holdsMatchedPair(const Alignment& alignment) {
  for (std::size_t p = 0; p < alignment.alignedFirst.size(); ++p) {
    if (alignment.alignedFirst[p] != gapLetter && alignment.alignedSecond[p] != gapLetter)
      return true;
  }
  return false;
}

void requireSoundAlignment(const BrowsedPass& pass, int minimumMatch, const PairView& view) {
  const Alignment& alignment = view.alignment;
  require(view.firstSpelling.size() == view.firstLetters.size() &&
              view.secondSpelling.size() == view.secondLetters.size(),
          "every letter of a word has its spelling");
  require(alignment.alignedFirst.size() == alignment.alignedSecond.size(),
          "the aligned strings have equal length");
  for (std::size_t p = 0; p < alignment.alignedFirst.size(); ++p) {
    const Letter first = alignment.alignedFirst[p];
    const Letter second = alignment.alignedSecond[p];
    require(first != gapLetter || second != gapLetter, "never a gap against a gap");
    if (first != gapLetter && second != gapLetter) {
      require(matchScore(*pass.table, first, second) >= minimumMatch,
              "a matched pair scores at least minimumMatch");
    }
  }
  const std::vector<Letter> firstWord(view.firstLetters.begin(), view.firstLetters.end());
  const std::vector<Letter> secondWord(view.secondLetters.begin(), view.secondLetters.end());
  require(withoutGaps(alignment.alignedFirst) == firstWord,
          "the first aligned string without gaps is the first word");
  require(withoutGaps(alignment.alignedSecond) == secondWord,
          "the second aligned string without gaps is the second word");
  require(alignment.matched == holdsMatchedPair(alignment),
          "an alignment says it matched exactly when it holds a matched pair");
  const int relatedness = relatednessOf(alignment);
  require(relatedness >= -100 && relatedness <= 100, "relatedness lies in -100..100");
}

void browseEveryPair(const PreparedRun& run, int passNumber, int minimumMatch,
                     ScreenModel& screen, std::size_t& cellsLeft) {
  const BrowsedPass pass = browsedPassOf(run, passNumber);
  AlignmentWork work = newAlignmentWork();
  PairView view;
  const int lastPair = std::min(browsedPairCount(pass), pairsBrowsed);
  for (int pair = 1; pair <= lastPair; ++pair) {
    view.currentPair = pair;
    alignShownPair(pass, minimumMatch, work, view);
    requireSoundAlignment(pass, minimumMatch, view);
    const std::size_t cells =
        (view.firstSpelling.size() + 1) * (view.secondSpelling.size() + 1);
    if (cells > cellsLeft) continue;
    cellsLeft -= cells;
    drawPairScreen(screen, pass, minimumMatch, view);
    fuzzing::requireSoundScreen(screen);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const RunInput input = splitInput(data, size);
  PreparedRun run;
  if (!prepareLists(run, input)) return 0;
  if (wordPairCount(run) < 1) return 0;  // the driver ends such a run at once

  computeFirstPass(run);
  requireScoresBelow100(run.firstPassTable);
  computeSecondPass(run, input.minimumMatch);
  requireScoresBelow100(run.secondPassTable);

  ScreenModel screen;
  std::size_t cellsLeft = gridCellBudget;
  browseEveryPair(run, 1, input.minimumMatch, screen, cellsLeft);
  browseEveryPair(run, 2, input.minimumMatch, screen, cellsLeft);
  return 0;
}
