// What loading does to a word written into a list, told from the word as
// written and the word the program keeps (built by the word-list builder,
// as the loader would): why they differ, for the user.
#pragma once
#include <string>
#include <string_view>

namespace varlune {

struct WordChanges {
  bool changed = false;       // the program keeps another word than written
  bool bracketed = false;     // round brackets: the bracketed text goes
  bool tooLong = false;       // more than 255 bytes: the rest is not read
  bool spaces = false;        // spaces: they go
  bool controlBytes = false;  // line ends, tabs, byte 26: written as spaces
};

// `original` is the dataset's text, `written` the line written for it
// (withoutControlBytes), `kept` the word the program keeps of that line.
WordChanges changesOnLoading(std::string_view original, std::string_view written,
                             std::string_view kept);
// Worth a line of its own: a change other than spaces removed.
bool reportable(const WordChanges& changes);
// "round brackets (the program removes bracketed text); ..."
std::string describeChanges(const WordChanges& changes);
// The word with every control byte (below 32, and 127) turned into a space,
// so that it stays one line and the loader reads all of it.
std::string withoutControlBytes(std::string_view word);
// A title line the loader keeps whole: the dataset's title, shortened with
// "..." when need be, then the rest; at most 255 bytes, no control bytes.
// REQUIRES: both are valid UTF-8.
std::string titleLine(std::string_view datasetTitle, std::string_view rest);

}  // namespace varlune
