#include "tools/report/tsv_cells.h"

namespace varlune {

void appendLetterCell(std::string& out, std::string_view letter) {
  if (letter == "-") {
    out += "\\-";
    return;
  }
  appendEscaped(out, letter);
}

void appendLetters(std::string& out, const SpelledWord& word) {
  const int count = letterCountOf(word);
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ' ';
    appendLetterCell(out, letterOf(word, i));
  }
}

void appendAligned(std::string& out, const SpelledWord& word,
                   const std::vector<AlignedPosition>& alignment,
                   bool firstSide) {
  bool firstPosition = true;
  for (const AlignedPosition& position : alignment) {
    if (!firstPosition) out += ' ';
    firstPosition = false;
    const int index = firstSide ? position.first : position.second;
    if (index < 0) {
      out += '-';
    } else {
      appendLetterCell(out, letterOf(word, index));
    }
  }
}

}  // namespace varlune
