// Loading a word-list file: a title line, a count, then one word per line.
#pragma once
#include <string>

#include "text/cancel.h"
#include "text/stop.h"
#include "wordlists/wordlist.h"

namespace varlune {

// Fills `list` afresh from the named file, cleaning every word, and returns
// true; or returns false with the stop: the error number and the place,
// which names the file, the line and what was being read. The file is closed
// either way. Raised, `cancel` gives up the reading at once: the stop's
// number is then readCancelled (console/textfile.h).
bool loadWordList(const std::string& fileName, WordList* list, Stop* stop,
                  CancelFlag cancel = {});

}  // namespace varlune
