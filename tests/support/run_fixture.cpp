#include "support/run_fixture.h"

#include "browser/browser.h"
#include "flow/driver.h"

namespace varlune::testing {

WordList listOf(const std::vector<std::string>& words, TextEncoding encoding) {
  WordList list = newWordList();
  list.encoding = encoding;
  for (const std::string& word : words) {
    list.words.push_back(storeString(list, word));
    list.bytesHeld += static_cast<std::uint32_t>(word.size() + 1);
  }
  list.wordCount = static_cast<std::int16_t>(words.size());
  return list;
}

void prepareRun(Run& run, const std::vector<std::string>& firstWords,
                const std::vector<std::string>& secondWords) {
  run.firstList = listOf(firstWords);
  run.secondList = listOf(secondWords);
  learnLetters(run.alphabet, run.firstList);
  learnLetters(run.alphabet, run.secondList);
  run.firstPassTable = newCorrespondenceTable(letterCodeCount(run.alphabet));
  run.secondPassTable = newCorrespondenceTable(letterCodeCount(run.alphabet));
  run.wordPairCount = run.firstList.wordCount;
  computeFirstPass(run);
}

BrowseOutcome browseWithKeys(Run& run, int passNumber, const std::string& keys) {
  BrowseOutcome outcome{scriptedConsole(keys)};
  try {
    browsePairs(outcome.console, run, passNumber, outcome.quitRequested);
    outcome.returned = true;
  } catch (const ProgramExit&) {
  }
  return outcome;
}

std::string trimmedRow(const ScreenModel& screen, int row) {
  std::string text = rowText(screen, row);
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
