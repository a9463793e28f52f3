#include "wordlists/alphabet.h"

namespace varlune {

namespace {

bool isOwnCode(unsigned char byte) { return byte >= 33 && byte <= 126; }

// A word of plain ASCII letters needs no splitting and no look-up.
bool holdsOnlyOwnCodes(std::string_view word) {
  for (char character : word) {
    if (!isOwnCode(static_cast<unsigned char>(character))) return false;
  }
  return true;
}

// The length of the letter that starts at `offset`: a grapheme cluster of
// UTF-8, a single byte of 8-bit text.
std::size_t letterLength(std::string_view word, TextEncoding encoding,
                         std::size_t offset) {
  if (encoding == TextEncoding::eightBit) return 1;
  std::size_t length = graphemeLength(word, offset);
  return length == 0 ? 1 : length;
}

// The key under which a letter other than a plain ASCII one is known: its
// normalization form C, so that composed and decomposed spellings are one
// letter; for an 8-bit byte the character that the code page shows.
std::string letterKey(std::string_view letter, TextEncoding encoding) {
  if (encoding == TextEncoding::eightBit) {
    return std::string(cp437Glyph(static_cast<unsigned char>(letter[0])));
  }
  return normalizeNfc(letter);
}

// Most letters already stand in normalization form C, so the letter as
// written is looked up first and normalized only when that fails. `key` is
// reused, so that a short letter costs no allocation.
Letter lookUpLetter(const Alphabet& alphabet, std::string_view letter,
                    TextEncoding encoding, std::string& key) {
  if (letter.size() == 1 && isOwnCode(static_cast<unsigned char>(letter[0]))) {
    return static_cast<unsigned char>(letter[0]);
  }
  if (encoding == TextEncoding::eightBit) {
    key.assign(cp437Glyph(static_cast<unsigned char>(letter[0])));
  } else {
    key.assign(letter);
  }
  auto found = alphabet.extraCodes.find(key);
  if (found != alphabet.extraCodes.end()) return found->second;
  if (encoding == TextEncoding::eightBit) return unknownLetter;
  found = alphabet.extraCodes.find(normalizeNfc(letter));
  return found != alphabet.extraCodes.end() ? found->second : unknownLetter;
}

bool learnLetter(Alphabet& alphabet, std::string_view letter, TextEncoding encoding) {
  if (letter.size() == 1 && isOwnCode(static_cast<unsigned char>(letter[0]))) return true;
  std::string key = letterKey(letter, encoding);
  if (alphabet.extraCodes.contains(key)) return true;
  if (letterCodeCount(alphabet) >= maxLetterCodes) return false;
  auto code = static_cast<Letter>(letterCodeCount(alphabet));
  alphabet.extraSpellings.push_back(key);
  alphabet.extraCodes.emplace(std::move(key), code);
  return true;
}

}  // namespace

int letterCodeCount(const Alphabet& alphabet) {
  return firstExtraLetter + static_cast<int>(alphabet.extraSpellings.size());
}

bool learnLetters(Alphabet& alphabet, const WordList& list) {
  for (int index = 1; index <= list.wordCount; ++index) {
    std::string_view word = wordAt(list, index);
    if (holdsOnlyOwnCodes(word)) continue;
    for (std::size_t offset = 0; offset < word.size();) {
      std::size_t length = letterLength(word, list.encoding, offset);
      if (!learnLetter(alphabet, word.substr(offset, length), list.encoding)) return false;
      offset += length;
    }
  }
  return true;
}

void wordLetters(const Alphabet& alphabet, TextEncoding encoding,
                 std::string_view word, std::vector<Letter>& letters) {
  letters.clear();
  if (holdsOnlyOwnCodes(word)) {
    for (char character : word) letters.push_back(static_cast<unsigned char>(character));
    return;
  }
  std::string key;
  for (std::size_t offset = 0; offset < word.size();) {
    std::size_t length = letterLength(word, encoding, offset);
    letters.push_back(lookUpLetter(alphabet, word.substr(offset, length), encoding, key));
    offset += length;
  }
}

}  // namespace varlune
