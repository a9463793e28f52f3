/*
 * Prepares a run from in-memory word lists and drives the pair browser over it with scripted keys,
 * then reads the resulting screen as text. prepareRun must come before browseWithKeys, which works
 * on what it leaves in run.prepared. The row helpers count rows from 1 to screenRows, which leaves
 * 0 free to mean that nothing was found.
 */
#include "support/run_fixture.h"

#include <stdexcept>

#include "browser/browser.h"

namespace varlune::testing {

WordList listOf(const std::vector<std::string>& words, TextEncoding encoding) {
  WordList list = newWordList();
  list.encoding = encoding;
  for (const std::string& word : words) appendWord(list, word);
  return list;
}

void prepareRun(Run& run, const std::vector<std::string>& firstWords,
                const std::vector<std::string>& secondWords) {
  Stop stop;
  if (!prepareRunFromLists(listOf(firstWords), listOf(secondWords), run.prepared,
                           stop)) {
    throw std::runtime_error("the test run could not be prepared: " + stop.place);
  }
  computeFirstPass(run.prepared);
}

BrowseOutcome browseWithKeys(Run& run, int passNumber, const std::string& keys) {
  BrowseOutcome outcome{scriptedConsole(keys)};
  try {
    browsePairs(outcome.console, browsedPassOf(run.prepared, passNumber),
                run.minimumMatch, outcome.quitRequested);
    // A ProgramExit thrown while browsing skips this line, so returned stays false while the
    // console is still handed back.
    outcome.returned = true;
  } catch (const ProgramExit&) {
  }
  return outcome;
}

std::string trimmedRow(const ScreenModel& screen, int row) {
  std::string text = rowText(screen, row);
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<std::string> allRows(const ScreenModel& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= screenRows; ++row) rows.push_back(trimmedRow(screen, row));
  return rows;
}

int rowContaining(const ScreenModel& screen, const std::string& needle) {
  for (int row = 1; row <= screenRows; ++row) {
    if (rowText(screen, row).find(needle) != std::string::npos) return row;
  }
  return 0;
}

int shownPair(const ScreenModel& screen) {
  const std::string marker = "(word pair #";
  int row = rowContaining(screen, marker);
  if (row == 0) return 0;
  std::string text = rowText(screen, row);
  return std::stoi(text.substr(text.find(marker) + marker.size()));
}

}  // namespace varlune::testing
