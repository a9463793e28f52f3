// The report's cells of letters and alignments, escaped as every TSV cell is
// (tools/common/tsv_escape.h), so that no word breaks a row.
#pragma once
#include <string>
#include <string_view>

#include "tools/common/tsv_escape.h"
#include "tools/report/report_record.h"

namespace varlune {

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

// The same written straight into memory, for the formats that write many
// rows: each returns the end of what it wrote, which is as many bytes as
// the matching ...Bytes function gives.
std::size_t escapedBytes(std::string_view text);
std::size_t letterCellBytes(std::string_view letter);
std::size_t alignedBytes(const SpelledWord& word, const std::vector<AlignedPosition>& alignment,
                         bool firstSide);
char* putEscaped(char* to, std::string_view text);
char* putLetterCell(char* to, std::string_view letter);
char* putAligned(char* to, const SpelledWord& word, const std::vector<AlignedPosition>& alignment,
                 bool firstSide);

}  // namespace varlune
