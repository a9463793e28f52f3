// The report's cells of letters and alignments: letters separated by
// spaces, "-" for a gap, and a letter that is itself "-" written "\-" so
// that it is never taken for a gap. The cell then goes out as every TSV
// cell does (tools/common/tsv_cell.h).
#pragma once
#include <string>
#include <string_view>

#include "tools/common/tsv_cell.h"
#include "tools/report/report_record.h"

namespace varlune {

// A letter of an alignment: "\-" for the letter "-", else the letter.
std::string alignedLetter(std::string_view letter);
// The letter an aligned cell's token stands for ("\-" stands for "-").
std::string letterOfToken(std::string_view token);

// The letters of a word separated by spaces, each as it is.
std::string spacedLetters(const SpelledWord& word);
// The letters of a word separated by spaces, each as alignedLetter writes it.
std::string alignedLetters(const SpelledWord& word);
// One side of an alignment: its letters, "-" at a gap, separated by spaces.
// `firstSide` picks the first word's side.
std::string alignedSide(const SpelledWord& word, const std::vector<AlignedPosition>& alignment,
                        bool firstSide);

}  // namespace varlune
