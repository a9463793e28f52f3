// The state of one run, owned by the driver and handed down by reference:
// the two lists, the letters they hold, the two tables and minimumMatch.
#pragma once
#include <string>

#include "stats/table.h"
#include "wordlists/alphabet.h"
#include "wordlists/wordlist.h"

namespace varlune {

constexpr int initialMinimumMatch = 50;

struct Run {
  WordList firstList;
  WordList secondList;
  std::string firstFileName;
  std::string secondFileName;
  Alphabet alphabet;
  CorrespondenceTable firstPassTable;
  CorrespondenceTable secondPassTable;
  int wordPairCount = 0;
  bool quitRequested = false;
  // Set by the browser's M command; read by every alignment.
  int minimumMatch = initialMinimumMatch;
};

}  // namespace varlune
