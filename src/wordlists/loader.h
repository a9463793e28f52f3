// Loading a word-list file: a title line, a count, then one word per line.
#pragma once
#include <string>

#include "console/console.h"
#include "wordlists/wordlist.h"

namespace varlune {

// Fills a fresh list from the named file, cleaning every word. Every read
// error stops the program (the stop message and its error number).
void loadWordList(Console& console, const std::string& fileName,
                  WordList& list);

}  // namespace varlune
