/*
 * Codes two letter lists into one run: both learn into the same alphabet, the first list first,
 * and the lists are moved in once coded.
 */
#include "passes/letter_run.h"

#include <new>
#include <utility>

#include "text/error_numbers.h"

namespace varlune {

bool prepareRunFromLetterLists(LetterList firstList, LetterList secondList, PreparedRun& run,
                               Stop& stop) {
  run.alphabet = Alphabet{};
  try {
    if (!learnLetterListCodes(run.alphabet, firstList, run.firstLetters))
      return stopForTooManyLetters(run.firstFileName, stop);
    if (!learnLetterListCodes(run.alphabet, secondList, run.secondLetters))
      return stopForTooManyLetters(run.secondFileName, stop);
  } catch (const std::bad_alloc&) {
    return stopWith(stop, memoryExhausted, "obtaining memory for the word lists and tables");
  }
  run.firstList = std::move(firstList.list);
  run.secondList = std::move(secondList.list);
  // The tables come last because their size depends on the alphabet, which must already hold both
  // lists' letters.
  if (!obtainRunTables(run, stop)) return false;
  return true;
}

}  // namespace varlune
