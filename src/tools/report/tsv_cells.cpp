#include "tools/report/tsv_cells.h"

namespace varlune {

void appendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default: out += c; break;
    }
  }
}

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

std::string unescapeCell(std::string_view cell) {
  std::string text;
  text.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\' || i + 1 == cell.size()) {
      text += cell[i];
      continue;
    }
    const char next = cell[++i];
    switch (next) {
      case 't': text += '\t'; break;
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      default: text += next; break;
    }
  }
  return text;
}

}  // namespace varlune
