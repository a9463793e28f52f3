#include "wordlists/cleaning.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace varlune {

namespace {

// Scans a bracketed part that begins right after its opening delimiter and
// returns the position just past the character that closes it; an unclosed
// part runs to the end of the text.
std::size_t endOfBracketedPart(const std::string& text, std::size_t start,
                               char opening, char closing) {
  int depth = 1;
  std::size_t position = start;
  while (position < text.size()) {
    char character = text[position++];
    if (character == opening) {
      ++depth;
    } else if (character == closing) {
      --depth;
    }
    if (depth == 0) break;
  }
  return position;
}

}  // namespace

// The result never outgrows the part of the text already read, so it is
// written over the text itself.
void stripBracketed(std::string_view delimiters, std::string& text) {
  if (delimiters.size() < 2) return;
  const char opening = delimiters[0];
  const char closing = delimiters[1];
  std::size_t resultLength = 0;
  std::size_t remainder = 0;
  for (;;) {
    std::size_t found = text.find(opening, remainder);
    if (found == std::string::npos) break;
    std::copy(text.begin() + remainder, text.begin() + found,
              text.begin() + resultLength);
    resultLength += found - remainder;
    remainder = endOfBracketedPart(text, found + 1, opening, closing);
  }
  std::copy(text.begin() + remainder, text.end(), text.begin() + resultLength);
  resultLength += text.size() - remainder;
  text.resize(resultLength);
}

void removeSpaces(std::string& text) { std::erase(text, ' '); }

// Eight bytes at a time, as text/lines.h finds a line's end.
bool needsCleaning(std::string_view text) {
  constexpr std::uint64_t ones = 0x0101010101010101ULL;
  constexpr std::uint64_t highs = 0x8080808080808080ULL;
  auto holdsByte = [](std::uint64_t word, unsigned char byte) {
    const std::uint64_t x = word ^ (ones * byte);
    return ((x - ones) & ~x & highs) != 0;
  };
  std::size_t offset = 0;
  for (; offset + 8 <= text.size(); offset += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + offset, sizeof word);
    if (holdsByte(word, '(') || holdsByte(word, ' ')) return true;
  }
  for (; offset < text.size(); ++offset)
    if (text[offset] == '(' || text[offset] == ' ') return true;
  return false;
}

void cleanWord(std::string& text) {
  stripBracketed("()", text);
  removeSpaces(text);
}

}  // namespace varlune
