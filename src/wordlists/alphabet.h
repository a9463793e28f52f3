// Letters as the computation sees them. Letters 33 to 126 are their own
// codes; every other letter (a grapheme cluster of a UTF-8 list in
// normalization form C, or a byte of an 8-bit list) gets a code of its own,
// from 128 up, as it is first met. Each list is decoded into its codes once,
// when its letters are learnt; everything after that reads the codes.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/letter.h"
#include "text/letters_text.h"
#include "wordlists/wordlist.h"

namespace varlune {

struct Alphabet {
  // Spelling of code firstExtraLetter + k: its normalization form C (UTF-8).
  std::vector<std::string> extraSpellings;
  std::unordered_map<std::string, Letter> extraCodes;  // NFC key -> code
};

// A list as letter codes: every word's letters, word after word, and the
// bytes each letter takes in its stored word, so that the screen can show it
// as the list wrote it without splitting the word again.
struct ListLetters {
  std::vector<Letter> codes;
  // Word i's letters are codes[wordStarts[i - 1]] up to codes[wordStarts[i]].
  std::vector<std::uint32_t> wordStarts{0};
  // Letter k takes letterBytes[k] bytes of its word (a word holds at most
  // 255); none are kept while every letter takes one byte, as in a list of
  // plain ASCII words.
  std::vector<std::uint8_t> letterBytes;
};

// The number of codes in use: the table's rows and columns.
int letterCodeCount(const Alphabet& alphabet);

// Gives every letter of every word of the list a code and decodes the list
// into `letters`. Returns false when the alphabet would need more codes than
// a table can take; the letters left without one are unknownLetter.
bool learnListLetters(Alphabet& alphabet, const WordList& list, ListLetters& letters);

// The code of one letter as written, given one when it has none yet;
// unknownLetter when the alphabet is full. `key` is scratch room.
Letter learnLetter(Alphabet& alphabet, std::string_view letter, TextEncoding encoding,
                   std::string& key);

// Decodes the next word of a list, a word of plain ASCII letters (each its
// own code), which needs nothing of an alphabet: as learnListLetters decodes
// it into any alphabet, so that a list can be decoded as it is read, on a
// thread of its own.
// REQUIRES: every byte of `word` from 33 to 126.
void appendOwnCodeWord(ListLetters& letters, std::string_view word);

// The number of words of a decoded list.
int decodedWordCount(const ListLetters& letters);
// The codes of word `index` (from 1); none beyond the list.
std::span<const Letter> lettersOfWord(const ListLetters& letters, int index);
// Each letter of word `index` as written: the grapheme itself for UTF-8, the
// code page's character for a byte of an 8-bit list. Views into `list` (or
// into the code page's table), which must be the list `letters` was made of.
void spellingOfWord(const WordList& list, const ListLetters& letters, int index,
                    std::vector<std::string_view>& spelling);

}  // namespace varlune
