/*
 * Turns words and alignments into cells of letters separated by spaces. alignedLetter and
 * letterOfToken are each other's inverse for "-", which is what keeps a gap and a hyphen apart.
 */
#include "tools/report/tsv_cells.h"

namespace varlune {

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

// For the words "ab" and "a" aligned as (0, 0), (1, -1) the first side is "a b" and the second "a
// -". Both sides have a token for each position, so they can be read in step.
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

}  // namespace varlune
