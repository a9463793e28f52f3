#include "tools/report/tsv_cells.h"

#include <cstring>

#include "text/byte_search.h"

namespace varlune {

namespace {

// The bytes that make tsvCell quote a cell.
constexpr std::string_view quotedBytes = "\t\n\r\"";

bool needsQuotes(std::string_view text) { return holdsAnyOf(text, quotedBytes); }

char* putBytes(char* to, std::string_view bytes) {
  std::memcpy(to, bytes.data(), bytes.size());
  return to + bytes.size();
}

// Whether every letter of the word is one byte and none is "-", so that a
// letter's cell is its byte.
bool plainLetters(const SpelledWord& word) {
  return word.letterEnds.size() == word.text.size() && word.text.find('-') == std::string::npos;
}

}  // namespace

std::string alignedLetter(std::string_view letter) {
  return letter == "-" ? "\\-" : std::string(letter);
}

std::string letterOfToken(std::string_view token) {
  return token == "\\-" ? "-" : std::string(token);
}

std::string spacedLetters(const SpelledWord& word) {
  std::string out;
  const int count = letterCountOf(word);
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ' ';
    out += letterOf(word, i);
  }
  return out;
}

std::string alignedLetters(const SpelledWord& word) {
  std::string out;
  const int count = letterCountOf(word);
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ' ';
    out += alignedLetter(letterOf(word, i));
  }
  return out;
}

std::string alignedSide(const SpelledWord& word, const std::vector<AlignedPosition>& alignment,
                        bool firstSide) {
  std::string out;
  for (const AlignedPosition& position : alignment) {
    if (!out.empty()) out += ' ';
    const int index = firstSide ? position.first : position.second;
    out += index < 0 ? std::string("-") : alignedLetter(letterOf(word, index));
  }
  return out;
}

// Most cells need no quotes: those are written as they are, the rest as
// tsvCell makes them.
std::size_t tsvCellBytes(std::string_view text) {
  return needsQuotes(text) ? tsvCell(text).size() : text.size();
}

char* putTsvCell(char* to, std::string_view text) {
  return putBytes(to, needsQuotes(text) ? std::string_view(tsvCell(text)) : text);
}

// A word none of whose letters holds a byte to quote gives an aligned cell
// without quotes: its tokens, spaced.
std::size_t alignedCellBytes(const SpelledWord& word,
                             const std::vector<AlignedPosition>& alignment, bool firstSide) {
  if (needsQuotes(word.text)) return tsvCell(alignedSide(word, alignment, firstSide)).size();
  std::size_t bytes = alignment.empty() ? 0 : alignment.size() - 1;
  if (plainLetters(word)) return bytes + alignment.size();
  for (const AlignedPosition& position : alignment) {
    const int index = firstSide ? position.first : position.second;
    bytes += index < 0 ? 1 : alignedLetter(letterOf(word, index)).size();
  }
  return bytes;
}

char* putAlignedCell(char* to, const SpelledWord& word,
                     const std::vector<AlignedPosition>& alignment, bool firstSide) {
  if (needsQuotes(word.text))
    return putBytes(to, tsvCell(alignedSide(word, alignment, firstSide)));
  const bool plain = plainLetters(word);
  bool firstPosition = true;
  for (const AlignedPosition& position : alignment) {
    if (!firstPosition) *to++ = ' ';
    firstPosition = false;
    const int index = firstSide ? position.first : position.second;
    if (index < 0) {
      *to++ = '-';
    } else if (plain) {
      *to++ = word.text[static_cast<std::size_t>(index)];
    } else {
      to = putBytes(to, alignedLetter(letterOf(word, index)));
    }
  }
  return to;
}

}  // namespace varlune
