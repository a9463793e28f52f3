#include "passes/prepared_run.h"

#include <new>
#include <utility>

#include "text/error_numbers.h"
#include "wordlists/loader.h"

namespace varlune {

namespace {

bool learnRunLetters(PreparedRun& run, int listNumber, Stop* stop) {
  const bool first = listNumber == 1;
  const WordList& list = first ? run.firstList : run.secondList;
  ListLetters& letters = first ? run.firstLetters : run.secondLetters;
  if (learnListLetters(run.alphabet, list, &letters)) return true;
  return stopForTooManyLetters(first ? run.firstFileName : run.secondFileName, stop);
}

}  // namespace

bool stopForTooManyLetters(const std::string& fileName, Stop* stop) {
  return stopWith(stop, memoryExhausted,
              "learning the letters of \"" + fileName +
                  "\": the two lists hold more different letters than a "
                  "table can take (" +
                  std::to_string(maxLetterCodes - firstExtraLetter) +
                  " beyond plain ASCII)");
}

bool obtainRunTables(PreparedRun* run, Stop* stop) {
  try {
    const int letterCount = letterCodeCount(run->alphabet);
    run->firstPassTable = newCorrespondenceTable(letterCount);
    run->secondPassTable = newCorrespondenceTable(letterCount);
  } catch (const std::bad_alloc&) {
    return stopWith(stop, memoryExhausted, "obtaining the letter tables");
  }
  return true;
}

bool loadRunList(int listNumber, PreparedRun* run, Stop* stop, CancelFlag cancel) {
  if (listNumber == 1) return loadWordList(run->firstFileName, &run->firstList, stop, cancel);
  return loadWordList(run->secondFileName, &run->secondList, stop, cancel);
}

bool finishPreparation(PreparedRun* run, Stop* stop) {
  run->alphabet = Alphabet{};
  try {
    if (!learnRunLetters(*run, 1, stop) || !learnRunLetters(*run, 2, stop)) return false;
  } catch (const std::bad_alloc&) {
    return stopWith(stop, memoryExhausted, "obtaining memory for the word lists and tables");
  }
  if (!obtainRunTables(run, stop)) return false;
  run->wordPairCount = wordCount(run->firstList);
  return true;
}

bool prepareRun(const std::string& firstFile, const std::string& secondFile,
                PreparedRun* run, Stop* stop) {
  run->firstFileName = firstFile;
  run->secondFileName = secondFile;
  return loadRunList(1, run, stop) && loadRunList(2, run, stop) &&
         finishPreparation(run, stop);
}

bool prepareRunFromLists(WordList firstList, WordList secondList, PreparedRun* run,
                         Stop* stop) {
  run->firstList = std::move(firstList);
  run->secondList = std::move(secondList);
  return finishPreparation(run, stop);
}

}  // namespace varlune
