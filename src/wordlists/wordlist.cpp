/*
 * Keeps words back to back in one byte block, each as a length byte and then its text. The list
 * records offsets rather than pointers, so the block may move as it grows; a view from wordAt
 * points into the block itself and must not be used after such a move.
 */
#include "wordlists/wordlist.h"

#include <algorithm>
#include <cstring>

namespace varlune {

WordList newWordList() { return WordList{}; }

// A text longer than a stored string can say is cut to 255 bytes, the most
// that its length byte can hold.
StoredString storeString(WordList& list, std::string_view text) {
  text = text.substr(0, 255);
  // With 10 bytes held, "cat" grows the block to 14: the length 3 at 10, the text at 11 to 13.
  const std::size_t at = list.block.size();
  list.block.resize(at + 1 + text.size());
  list.block[at] = static_cast<unsigned char>(text.size());
  if (!text.empty()) std::memcpy(list.block.data() + at + 1, text.data(), text.size());
  return StoredString{static_cast<std::uint32_t>(at)};
}

void appendWord(WordList& list, std::string_view text) {
  list.words.push_back(storeString(list, text));
}

int wordCount(const WordList& list) { return static_cast<int>(list.words.size()); }

std::size_t bytesHeld(const WordList& list) { return list.block.size(); }

std::string_view wordAt(const WordList& list, int index) {
  if (index < 1 || static_cast<std::size_t>(index) > list.words.size()) return {};
  std::uint32_t offset = list.words[index - 1].offset;
  if (offset >= list.block.size()) return {};
  std::size_t length = std::min<std::size_t>(list.block[offset],
                                             list.block.size() - offset - 1);
  return {reinterpret_cast<const char*>(list.block.data()) + offset + 1, length};
}

}  // namespace varlune
