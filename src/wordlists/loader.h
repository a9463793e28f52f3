// Loading a word-list file: a title line, a count, then one word per line.
#pragma once
#include <string>

#include "text/cancel.h"
#include "text/stop.h"
#include "wordlists/alphabet.h"
#include "wordlists/wordlist.h"

namespace varlune {

// Fills `list` afresh from the named file, cleaning every word, and returns
// true; or returns false with the stop: the error number and the place,
// which names the file, the line and what was being read. The file is closed
// either way. Raised, `cancel` gives up the reading at once: the stop's
// number is then readCancelled (console/textfile.h).
bool loadWordList(const std::string& fileName, WordList& list, Stop& stop,
                  CancelFlag cancel = {});

// The same, and where every word is plain ASCII (each letter its own code,
// needing nothing of an alphabet) its letters decoded on the way into
// `letters`, as learnListLetters would decode them; `lettersLearnt` says
// whether they were (else `letters` is empty, to be learnt later).
bool loadWordListAndLetters(const std::string& fileName, WordList& list, ListLetters* letters,
                            bool* lettersLearnt, Stop& stop, CancelFlag cancel = {});

}  // namespace varlune
