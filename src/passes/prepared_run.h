// A prepared run: the two lists, the letters they hold, each list decoded
// into letter codes once, and the two tables at the size the letters need.
// Whatever computes the passes (the program, a batch tool, a test) prepares
// its run here.
#pragma once
#include <string>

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
  // The pairs to compare: the first list's words (the second list's missing
  // words are empty).
  int wordPairCount = 0;
};

// Loads both files, learns their letters and obtains the tables: the three
// steps below. False with the stop of the step that failed.
bool prepareRun(const std::string& firstFile, const std::string& secondFile,
                PreparedRun* run, Stop* stop);

// The same for two lists already built (wordlists/builder.h); the names in
// the stops are the file names the run holds, which the caller may set first.
bool prepareRunFromLists(WordList firstList, WordList secondList, PreparedRun* run,
                         Stop* stop);

// The steps, for a driver that shows its progress between them.
// Loads list 1 or 2 from the file name the run holds; a raised `cancel`
// gives up the reading (wordlists/loader.h).
bool loadRunList(int listNumber, PreparedRun* run, Stop* stop, CancelFlag cancel = {});
// Learns the letters of both lists, decodes them and obtains the tables.
// Stops with 203 when the lists hold more letters than a table can take.
bool finishPreparation(PreparedRun* run, Stop* stop);

// What finishing a preparation shares with other ways of learning the
// letters: the stop (203) for two lists with more different letters than a
// table takes, and the two tables at the size the alphabet needs.
bool stopForTooManyLetters(const std::string& fileName, Stop* stop);
bool obtainRunTables(PreparedRun* run, Stop* stop);

}  // namespace varlune
