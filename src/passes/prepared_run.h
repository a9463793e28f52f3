// A prepared run: the two lists, the letters they hold, each list decoded
// into letter codes once, and the two tables at the size the letters need.
// Whatever computes the passes (the program, a batch tool, a test) prepares
// its run here.
#pragma once
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "stats/table.h"
#include "text/cancel.h"
#include "text/stop.h"
#include "wordlists/alphabet.h"
#include "wordlists/wordlist.h"

namespace varlune {

struct PreparedRun {
  WordList firstList;
  WordList secondList;
  // The names the lists go by in a stop: their files, or what the caller set.
  std::string firstFileName;
  std::string secondFileName;
  Alphabet alphabet;
  ListLetters firstLetters;
  ListLetters secondLetters;
  CorrespondenceTable firstPassTable;
  CorrespondenceTable secondPassTable;
  // Whether a list's letters were learnt as it was loaded (a list of plain
  // ASCII words needs no alphabet), so that finishing leaves them.
  bool lettersLearnt[2] = {false, false};
};

// The pairs to compare: the first list's words, once it is decoded (the
// second list's missing words are empty); 0 before.
inline int wordPairCount(const PreparedRun& run) {
  return std::max(decodedWordCount(run.firstLetters), 0);
}

// Loads both files, learns their letters and obtains the tables: the three
// steps below. False with the stop of the step that failed.
bool prepareRun(const std::string& firstFile, const std::string& secondFile,
                PreparedRun& run, Stop& stop);

// The same for two lists already built (wordlists/builder.h); the names in
// the stops are the file names the run holds, which the caller may set first.
bool prepareRunFromLists(WordList firstList, WordList secondList, PreparedRun& run,
                         Stop& stop);

// The steps, for a driver that shows its progress between them.
// Loads list 1 or 2 from the file name the run holds; a raised `cancel`
// gives up the reading (wordlists/loader.h).
bool loadRunList(int listNumber, PreparedRun& run, Stop& stop, CancelFlag cancel = {});
// Both, the second on a thread of its own where the process may run on more
// than one core (on one core, after the first and only when it loaded);
// false with the stop of the first list that failed, `failedList` set to
// its number.
bool loadRunLists(PreparedRun& run, Stop& stop, int& failedList, CancelFlag cancel = {});

// The same a list at a time, for a driver that shows when each is done:
// startLoadingRunLists, then loadFirstRunList (when it fails, the second's
// reading is given up), then finishLoadingRunLists. Whatever stops the
// driver in between, the record's end waits for the second's thread.
struct RunListsLoading {
  PreparedRun* run = nullptr;
  CancelFlag cancel;
  std::atomic<bool> givenUp{false};
  std::thread second;
  bool secondLoaded = false;
  Stop secondStop;
  RunListsLoading() = default;
  RunListsLoading(const RunListsLoading&) = delete;
  RunListsLoading& operator=(const RunListsLoading&) = delete;
  ~RunListsLoading();
};
void startLoadingRunLists(PreparedRun* run, CancelFlag cancel, RunListsLoading& loading);
bool loadFirstRunList(RunListsLoading& loading, Stop& stop);
bool finishLoadingRunLists(RunListsLoading& loading, Stop& stop);
// Learns the letters of both lists, decodes them and obtains the tables.
// Stops with 203 when the lists hold more letters than a table can take.
bool finishPreparation(PreparedRun& run, Stop& stop);

// What finishing a preparation shares with other ways of learning the
// letters: the stop (203) for two lists with more different letters than a
// table takes, and the two tables at the size the alphabet needs.
bool stopForTooManyLetters(const std::string& fileName, Stop& stop);
bool obtainRunTables(PreparedRun& run, Stop& stop);

}  // namespace varlune
