#include "tools/report/tsv_cells.h"

#include <cstring>

#include "text/byte_search.h"

namespace varlune {

namespace {

bool isSpecial(char c) { return c == '\t' || c == '\n' || c == '\r' || c == '\\'; }

// Whether appendEscaped would change the text.
bool needsEscape(std::string_view text) { return holdsAnyOf(text, "\t\n\r\\"); }

// Appends what a put function writes, given its bytes.
template <typename Put>
void appendPut(std::string& out, std::size_t bytes, Put put) {
  const std::size_t at = out.size();
  out.resize(at + bytes);
  put(out.data() + at);
}

}  // namespace

std::size_t escapedBytes(std::string_view text) {
  if (!needsEscape(text)) return text.size();
  std::size_t bytes = text.size();
  for (char c : text) bytes += isSpecial(c);
  return bytes;
}

std::size_t letterCellBytes(std::string_view letter) {
  if (letter.size() == 1) return letter[0] == '-' || isSpecial(letter[0]) ? 2 : 1;
  return escapedBytes(letter);
}

std::size_t alignedBytes(const SpelledWord& word, const std::vector<AlignedPosition>& alignment,
                         bool firstSide) {
  std::size_t bytes = alignment.empty() ? 0 : alignment.size() - 1;
  // Where every letter is one byte that stands for itself, so does every cell.
  const bool plainBytes = word.letterEnds.size() == word.text.size() &&
                          !needsEscape(word.text) &&
                          word.text.find('-') == std::string::npos;
  if (plainBytes) return bytes + alignment.size();
  for (const AlignedPosition& position : alignment) {
    const int index = firstSide ? position.first : position.second;
    bytes += index < 0 ? 1 : letterCellBytes(letterOf(word, index));
  }
  return bytes;
}

char* putEscaped(char* to, std::string_view text) {
  if (!needsEscape(text)) {
    std::memcpy(to, text.data(), text.size());
    return to + text.size();
  }
  std::string escaped;
  appendEscaped(escaped, text);
  std::memcpy(to, escaped.data(), escaped.size());
  return to + escaped.size();
}

char* putLetterCell(char* to, std::string_view letter) {
  // Most letters are one plain byte.
  if (letter.size() == 1 && letter[0] != '-' && !isSpecial(letter[0])) {
    *to = letter[0];
    return to + 1;
  }
  if (letter == "-") {
    *to++ = '\\';
    *to++ = '-';
    return to;
  }
  return putEscaped(to, letter);
}

char* putAligned(char* to, const SpelledWord& word, const std::vector<AlignedPosition>& alignment,
                 bool firstSide) {
  bool firstPosition = true;
  for (const AlignedPosition& position : alignment) {
    if (!firstPosition) *to++ = ' ';
    firstPosition = false;
    const int index = firstSide ? position.first : position.second;
    if (index < 0) {
      *to++ = '-';
    } else {
      to = putLetterCell(to, letterOf(word, index));
    }
  }
  return to;
}

void appendLetterCell(std::string& out, std::string_view letter) {
  appendPut(out, letterCellBytes(letter), [&](char* to) { return putLetterCell(to, letter); });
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
  appendPut(out, alignedBytes(word, alignment, firstSide),
            [&](char* to) { return putAligned(to, word, alignment, firstSide); });
}

}  // namespace varlune
