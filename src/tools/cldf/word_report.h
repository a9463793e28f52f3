// What loading would do to a word written into a list: cut it, remove its
// bracketed text or its spaces, or break its line.
#pragma once
#include <string>
#include <string_view>

namespace varlune {

struct WordChanges {
  bool bracketed = false;     // round brackets: the bracketed text goes
  bool tooLong = false;       // more than 255 bytes: the rest is not read
  bool spaces = false;        // spaces: they go
  bool controlBytes = false;  // line ends, tabs, byte 26: written as spaces
};

WordChanges changesOnLoading(std::string_view word);
bool reportable(const WordChanges& changes);  // any but spaces alone
// "round brackets (the program removes bracketed text); ..."
std::string describeChanges(const WordChanges& changes);
// The word with every control byte (below 32, and 127) turned into a space,
// so that it stays one line and the loader reads all of it.
std::string withoutControlBytes(std::string_view word);
// A title line of at most 255 bytes, cut at a letter's edge, without control
// bytes.
std::string titleLine(std::string_view datasetTitle, std::string_view rest);

}  // namespace varlune
