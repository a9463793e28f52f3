// Cells of a tab-separated file that any CSV reader splits correctly: a tab,
// a line break or a backslash inside a text is written as \t, \n, \r or \\,
// so that every row stays one line of the same number of cells.
#pragma once
#include <string>
#include <string_view>

#include "tools/report/report_record.h"

namespace varlune {

void appendEscaped(std::string& out, std::string_view text);
// A letter of a letter sequence: escaped, and a letter that is itself "-"
// written "\-" so that it cannot be taken for a gap.
void appendLetterCell(std::string& out, std::string_view letter);
// The letters of a word separated by spaces.
void appendLetters(std::string& out, const SpelledWord& word);
// One side of an alignment: its letters, "-" at a gap, separated by spaces.
// `firstSide` picks the first word's side.
void appendAligned(std::string& out, const SpelledWord& word,
                   const std::vector<AlignedPosition>& alignment,
                   bool firstSide);

// Reverses appendEscaped; unknown escapes keep their character.
std::string unescapeCell(std::string_view cell);

}  // namespace varlune
