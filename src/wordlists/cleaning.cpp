#include "wordlists/cleaning.h"

#include <algorithm>

#include "text/byte_search.h"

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

bool needsCleaning(std::string_view text) { return holdsAnyOf(text, "( "); }

void cleanWord(std::string& text) {
  stripBracketed("()", text);
  removeSpaces(text);
}

}  // namespace varlune
