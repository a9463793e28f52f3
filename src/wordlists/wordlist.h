// A word list: its title and its cleaned words, each held at its exact size
// as a length-prefixed string in one block per list.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/letters_text.h"

namespace varlune {

constexpr int maxWordCount = 32767;

// A stored string: one length byte, then the characters. `offset` points at
// the length byte inside the list's block.
struct StoredString {
  std::uint32_t offset = 0;
};

struct WordList {
  std::string title;
  // Entry i - 1 is word i (words are numbered from 1 as in the file).
  std::vector<StoredString> words;
  // The block that holds every word as a length byte and its characters.
  std::vector<unsigned char> block;
  TextEncoding encoding = TextEncoding::eightBit;
};

WordList newWordList();
// Appends the text (at most 255 bytes) to the list's block at its exact size.
StoredString storeString(WordList& list, std::string_view text);
// Stores the text (at most 255 bytes) as the list's next word.
void appendWord(WordList& list, std::string_view text);
// The number of words the list holds.
int wordCount(const WordList& list);
// The bytes the words take: their lengths plus one length byte each.
std::size_t bytesHeld(const WordList& list);
// Word number `index`, from 1 to wordCount; an empty word beyond the list.
std::string_view wordAt(const WordList& list, int index);

}  // namespace varlune
