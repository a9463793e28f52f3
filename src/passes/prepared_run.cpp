/*
 * Loads the two word lists, side by side where there are cores for it, gives their letters codes
 * and obtains the two count tables at the size those codes need. The caller and the loading thread
 * share one RunListsLoading: run and cancel are set before the thread starts, and secondLoaded and
 * secondStop are read only once it is joined. Letters that need the alphabet are learnt after both
 * lists are loaded, since both draw on the same one; the tables come last, when the number of
 * codes is final.
 */
#include "passes/prepared_run.h"

#include <cstdint>
#include <functional>
#include <new>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "passes/pass_threads.h"
#include "text/error_numbers.h"
#include "wordlists/loader.h"

namespace varlune {

namespace {

bool learnRunLetters(PreparedRun& run, int listNumber, Stop& stop) {
  const bool first = listNumber == 1;
  if (run.lettersLearnt[first ? 0 : 1]) return true;
  const WordList& list = first ? run.firstList : run.secondList;
  ListLetters& letters = first ? run.firstLetters : run.secondLetters;
  if (learnListLetters(run.alphabet, list, letters)) return true;
  // Both lists fill one alphabet, so the stop names the list being learnt when room ran out, even
  // where the other took most of the codes.
  return stopForTooManyLetters(first ? run.firstFileName : run.secondFileName, stop);
}

// The second list's loading on a thread of its own; memory running out
// there is its stop.
void loadSecondList(RunListsLoading& loading) {
  try {
    loading.secondLoaded = loadRunList(2, *loading.run, loading.secondStop,
                                        {loading.cancel.raised, &loading.givenUp});
  } catch (const std::bad_alloc&) {
    // An exception leaving the thread's function would end the process, so it becomes a stop that
    // finishLoadingRunLists hands on.
    loading.secondLoaded =
        stopWith(loading.secondStop, memoryExhausted, "obtaining memory for the word lists");
  }
}

void waitForSecondList(RunListsLoading& loading) {
  // The test lets this be called twice, or with no thread started, where join would throw.
  if (loading.second.joinable()) loading.second.join();
}

}  // namespace

bool stopForTooManyLetters(const std::string& fileName, Stop& stop) {
  return stopWith(stop, memoryExhausted,
              "learning the letters of \"" + fileName +
                  "\": the two lists hold more different letters than a "
                  "table can take (" +
                  std::to_string(maxLetterCodes - firstExtraLetter) +
                  " beyond plain ASCII)");
}

namespace {

// The codes the tables may count: the letters of both lists and the gap,
// which the second pass counts letters against; into `used`, their number
// returned. Where the lists hold more letters than the tables have cells,
// every code, and the lists are not read for it.
std::size_t usedLettersOf(const PreparedRun& run, int letterCount, Letter* used) {
  const auto codes = static_cast<std::size_t>(letterCount);
  // With 100 codes, lists of 10,000 letters or more together take this way: marking every code
  // used costs no more cells than reading them would cost steps.
  if (run.firstLetters.codes.size() + run.secondLetters.codes.size() >= codes * codes) {
    for (std::size_t code = 0; code < codes; ++code) used[code] = static_cast<Letter>(code);
    return codes;
  }
  // One bit per code: letter 70 is bit 6 of seen[1].
  std::uint64_t seen[maxLetterCodes / 64] = {};
  auto see = [&](Letter letter) {
    if (letter < codes) seen[letter / 64] |= std::uint64_t{1} << (letter % 64);
  };
  see(gapLetter);
  for (const ListLetters* letters : {&run.firstLetters, &run.secondLetters})
    for (Letter letter : letters->codes) see(letter);
  std::size_t count = 0;
  // Clearing the lowest set bit each time gives the codes once each and in ascending order: bits 2
  // and 4 of seen[1] become 66, then 68.
  for (std::size_t word = 0; word * 64 < codes; ++word)
    for (std::uint64_t bits = seen[word]; bits != 0; bits &= bits - 1)
      used[count++] = static_cast<Letter>(word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits)));
  return count;
}

}  // namespace

bool obtainRunTables(PreparedRun& run, Stop& stop) {
  try {
    const int letterCount = letterCodeCount(run.alphabet);
    Letter used[maxLetterCodes];
    const std::span<const Letter> letters(used, usedLettersOf(run, letterCount, used));
    prepareTable(run.firstPassTable, letterCount, letters);
    prepareTable(run.secondPassTable, letterCount, letters);
  } catch (const std::bad_alloc&) {
    return stopWith(stop, memoryExhausted, "obtaining the letter tables");
  }
  return true;
}

// A list of plain ASCII words is decoded as it is loaded, on the same
// thread: its letters need no alphabet.
bool loadRunList(int listNumber, PreparedRun& run, Stop& stop, CancelFlag cancel) {
  const bool first = listNumber == 1;
  // Each list number touches only its own members of the run, which is what lets both lists load
  // at the same time.
  return loadWordListAndLetters(first ? run.firstFileName : run.secondFileName,
                                first ? run.firstList : run.secondList,
                                first ? &run.firstLetters : &run.secondLetters,
                                &run.lettersLearnt[first ? 0 : 1], stop, cancel);
}

RunListsLoading::~RunListsLoading() {
  // Raised before the wait, so that the thread can stop reading early. Relaxed order is enough:
  // the flag carries no data, and the join makes the thread's writes visible.
  givenUp.store(true, std::memory_order_relaxed);
  waitForSecondList(*this);
}

void startLoadingRunLists(PreparedRun* run, CancelFlag cancel, RunListsLoading& loading) {
  loading.run = run;
  loading.cancel = cancel;
  if (usableCoreCount() < 2) return;
  try {
    // When no thread can be started, `second` stays unjoinable and finishLoadingRunLists loads the
    // list on the caller's thread.
    loading.second = std::thread(loadSecondList, std::ref(loading));
  } catch (const std::system_error&) {
  }
}

bool loadFirstRunList(RunListsLoading& loading, Stop& stop) {
  if (loadRunList(1, *loading.run, stop, loading.cancel)) return true;
  loading.givenUp.store(true, std::memory_order_relaxed);
  // After this wait nothing writes to the run any more, so the caller may reuse or destroy it;
  // `stop` keeps the first list's reason.
  waitForSecondList(loading);
  return false;
}

bool finishLoadingRunLists(RunListsLoading& loading, Stop& stop) {
  // Not joinable means that no thread was started, provided this is called once and after
  // loadFirstRunList succeeded.
  if (loading.second.joinable()) {
    waitForSecondList(loading);
  } else {
    loadSecondList(loading);
  }
  if (loading.secondLoaded) return true;
  stop = loading.secondStop;
  return false;
}

bool loadRunLists(PreparedRun& run, Stop& stop, int& failedList, CancelFlag cancel) {
  RunListsLoading loading;
  startLoadingRunLists(&run, cancel, loading);
  // Set before each step, so that a failure leaves the number of the list at fault; when both
  // fail, the first is reported.
  failedList = 1;
  if (!loadFirstRunList(loading, stop)) return false;
  failedList = 2;
  if (!finishLoadingRunLists(loading, stop)) return false;
  failedList = 0;
  return true;
}

bool finishPreparation(PreparedRun& run, Stop& stop) {
  // Starts empty, so that letters of an earlier preparation take up no codes or table rows.
  run.alphabet = Alphabet{};
  try {
    if (!learnRunLetters(run, 1, stop) || !learnRunLetters(run, 2, stop)) return false;
  } catch (const std::bad_alloc&) {
    return stopWith(stop, memoryExhausted, "obtaining memory for the word lists and tables");
  }
  if (!obtainRunTables(run, stop)) return false;
  return true;
}

bool prepareRun(const std::string& firstFile, const std::string& secondFile,
                PreparedRun& run, Stop& stop) {
  run.firstFileName = firstFile;
  run.secondFileName = secondFile;
  int failedList = 0;
  return loadRunLists(run, stop, failedList) && finishPreparation(run, stop);
}

bool prepareRunFromLists(WordList firstList, WordList secondList, PreparedRun& run,
                         Stop& stop) {
  run.firstList = std::move(firstList);
  run.secondList = std::move(secondList);
  // A flag left from an earlier load would make learnRunLetters return at once and keep the codes
  // of the old list.
  run.lettersLearnt[0] = false;
  run.lettersLearnt[1] = false;
  return finishPreparation(run, stop);
}

}  // namespace varlune
