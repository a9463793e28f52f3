#include "wordlists/alphabet.h"

#include <algorithm>
#include <cstdint>

#include "text/byte_search.h"
#include "text/lines.h"

namespace varlune {

namespace {

bool isOwnCode(unsigned char byte) { return byte >= 33 && byte <= 126; }

// A word of plain ASCII letters needs no splitting and no look-up. Eight
// bytes at a time: whether any lies below 33 or above 126.
bool holdsOnlyOwnCodes(std::string_view word) {
  std::size_t offset = 0;
  for (; offset + 8 <= word.size(); offset += 8) {
    const std::uint64_t x = eightBytesAt(word, offset);
    const std::uint64_t below = (x - everyByte(33)) & ~x & everyByte(0x80);
    const std::uint64_t above = ((x + everyByte(1)) | x) & everyByte(0x80);
    if ((below | above) != 0) return false;
  }
  for (; offset < word.size(); ++offset)
    if (!isOwnCode(static_cast<unsigned char>(word[offset]))) return false;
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

// The letter as written: the grapheme itself, or for an 8-bit byte the
// character that the code page shows, which is also its key.
std::string_view writtenLetter(std::string_view letter, TextEncoding encoding) {
  if (encoding == TextEncoding::eightBit) {
    return cp437Glyph(static_cast<unsigned char>(letter[0]));
  }
  return letter;
}

// Most letters already stand in normalization form C, so the letter as
// written is looked up first and normalized only when that fails; `key`
// then holds the normalized key. A plain ASCII letter is its own code.
Letter findLetter(const Alphabet& alphabet, std::string_view letter,
                  TextEncoding encoding, std::string& key) {
  if (letter.size() == 1 && isOwnCode(static_cast<unsigned char>(letter[0]))) {
    return static_cast<unsigned char>(letter[0]);
  }
  key.assign(writtenLetter(letter, encoding));
  auto found = alphabet.extraCodes.find(key);
  if (found != alphabet.extraCodes.end()) return found->second;
  if (encoding == TextEncoding::eightBit) return unknownLetter;
  key = normalizeNfc(letter);
  found = alphabet.extraCodes.find(key);
  return found != alphabet.extraCodes.end() ? found->second : unknownLetter;
}

// The byte lengths are kept from the first letter longer than one byte on,
// with a 1 for every letter before it.
void addLetter(ListLetters& letters, Letter code, std::size_t length) {
  const bool keeping = !letters.letterBytes.empty() || length != 1;
  if (keeping && letters.letterBytes.empty()) {
    letters.letterBytes.reserve(letters.codes.capacity());
    letters.letterBytes.assign(letters.codes.size(), 1);
  }
  letters.codes.push_back(code);
  if (keeping) letters.letterBytes.push_back(static_cast<std::uint8_t>(length));
}

// A word of plain ASCII letters, each its own code of one byte, added at
// once rather than letter by letter.
void addOwnCodes(ListLetters& letters, std::string_view word) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(word.data());
  // Widened on the stack in runs of sixteen, which the compiler does a
  // vector at a time, then added at once, so that the list's codes are
  // written only once.
  Letter widened[maxLineLength + 16];
  constexpr std::size_t run = 16;
  const std::size_t length = std::min(word.size(), maxLineLength);
  std::size_t k = 0;
  for (; k + run <= length; k += run)
    for (std::size_t j = 0; j < run; ++j) widened[k + j] = bytes[k + j];
  for (; k < length; ++k) widened[k] = bytes[k];
  letters.codes.insert(letters.codes.end(), widened, widened + length);
  for (k = length; k < word.size(); ++k) letters.codes.push_back(bytes[k]);
  if (!letters.letterBytes.empty()) letters.letterBytes.resize(letters.codes.size(), 1);
}

// Decodes one word, learning its letters; false when one found no code.
bool learnWord(Alphabet& alphabet, std::string_view word, TextEncoding encoding,
               ListLetters& letters, std::string& key) {
  if (holdsOnlyOwnCodes(word)) {
    addOwnCodes(letters, word);
    return true;
  }
  bool allLearnt = true;
  for (std::size_t offset = 0; offset < word.size();) {
    std::size_t length = letterLength(word, encoding, offset);
    std::string_view letter = word.substr(offset, length);
    Letter code = learnLetter(alphabet, letter, encoding, key);
    allLearnt = allLearnt && code != unknownLetter;
    addLetter(letters, code, length);
    offset += length;
  }
  return allLearnt;
}

}  // namespace

Letter learnLetter(Alphabet& alphabet, std::string_view letter, TextEncoding encoding,
                   std::string& key) {
  Letter code = findLetter(alphabet, letter, encoding, key);
  if (code != unknownLetter) return code;
  if (letterCodeCount(alphabet) >= maxLetterCodes) return unknownLetter;
  code = static_cast<Letter>(letterCodeCount(alphabet));
  alphabet.extraSpellings.push_back(key);
  alphabet.extraCodes.emplace(key, code);
  return code;
}

int letterCodeCount(const Alphabet& alphabet) {
  return firstExtraLetter + static_cast<int>(alphabet.extraSpellings.size());
}

bool learnListLetters(Alphabet& alphabet, const WordList& list, ListLetters& letters) {
  letters = ListLetters{};
  // A letter takes at least one byte, so the words' bytes bound the letters;
  // a list of one-byte letters fills the room exactly.
  const std::size_t mostLetters =
      bytesHeld(list) > list.words.size() ? bytesHeld(list) - list.words.size() : 0;
  letters.codes.reserve(mostLetters);
  letters.wordStarts.reserve(list.words.size() + 1);
  std::string key;
  bool allLearnt = true;
  for (int index = 1; index <= wordCount(list); ++index) {
    allLearnt = learnWord(alphabet, wordAt(list, index), list.encoding, letters, key) &&
                allLearnt;
    letters.wordStarts.push_back(static_cast<std::uint32_t>(letters.codes.size()));
  }
  return allLearnt;
}

void appendOwnCodeWord(ListLetters& letters, std::string_view word) {
  addOwnCodes(letters, word);
  letters.wordStarts.push_back(static_cast<std::uint32_t>(letters.codes.size()));
}

int decodedWordCount(const ListLetters& letters) {
  return static_cast<int>(letters.wordStarts.size()) - 1;
}

std::span<const Letter> lettersOfWord(const ListLetters& letters, int index) {
  if (index < 1 || index > decodedWordCount(letters)) return {};
  const std::uint32_t start = letters.wordStarts[static_cast<std::size_t>(index - 1)];
  const std::uint32_t end = letters.wordStarts[static_cast<std::size_t>(index)];
  return std::span<const Letter>(letters.codes).subspan(start, end - start);
}

void spellingOfWord(const WordList& list, const ListLetters& letters, int index,
                    std::vector<std::string_view>& spelling) {
  spelling.clear();
  if (index < 1 || index > decodedWordCount(letters)) return;
  const std::uint32_t start = letters.wordStarts[static_cast<std::size_t>(index - 1)];
  const std::uint32_t end = letters.wordStarts[static_cast<std::size_t>(index)];
  const std::string_view word = wordAt(list, index);
  std::size_t offset = 0;
  const bool oneByteEach = letters.letterBytes.empty();
  for (std::uint32_t letter = start; letter < end && offset < word.size(); ++letter) {
    const std::string_view written =
        word.substr(offset, oneByteEach ? 1 : letters.letterBytes[letter]);
    spelling.push_back(writtenLetter(written, list.encoding));
    offset += written.size();
  }
}

}  // namespace varlune
