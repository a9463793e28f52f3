// A word list built from a title and word lines in memory, exactly as the
// loader builds one from a file that holds them: each line cut to 255 bytes
// without splitting a letter, each word cleaned, UTF-8 when every line is
// valid UTF-8 and 8-bit otherwise. A tool that writes such a file and one
// that builds the list in memory get the same list.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "text/stop.h"
#include "wordlists/wordlist.h"

namespace varlune {

// Builds `list` afresh. A line that holds a line end or byte 26 would not be
// one line of a file and stops the building (error 100), as do more than
// 32767 words (error 106). `name` names the list in a stop.
bool buildWordList(std::string_view name, std::string_view title,
                   const std::vector<std::string>& wordLines, WordList& list,
                   Stop& stop);

// What the loader and the builder do with each line they take: the title is
// kept as it stands, a word is cut, cleaned and stored.
// REQUIRES: `line` is already cut to what its file line keeps.
void keepTitle(WordList& list, std::string_view line);
void keepWord(WordList& list, std::string& line);
// The same for a line that may not be written over: cleaned in `scratch`
// only when it holds a bracket or a space.
void keepWordText(WordList& list, std::string_view line, std::string& scratch);

}  // namespace varlune
