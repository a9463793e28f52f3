// Letters as the computation sees them. Letters 33 to 126 are their own
// codes; every other letter (a grapheme cluster of a UTF-8 list in
// normalization form C, or a byte of an 8-bit list) gets a code of its own,
// from 128 up, as it is first met.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/letter.h"
#include "text/letters_text.h"
#include "wordlists/wordlist.h"

namespace varlune {

struct Alphabet {
  // Spelling of code firstExtraLetter + k: the letter as first met (UTF-8).
  std::vector<std::string> extraSpellings;
  std::unordered_map<std::string, Letter> extraCodes;  // NFC key -> code
};

// The number of codes in use: the table's rows and columns.
int letterCodeCount(const Alphabet& alphabet);

// Gives every letter of every word of the list a code. Returns false when the
// alphabet would need more codes than a table can take.
bool learnLetters(Alphabet& alphabet, const WordList& list);

// The codes of the letters of a word, in order. A letter the alphabet has not
// learnt is unknownLetter (counted nowhere, scoring 0).
void wordLetters(const Alphabet& alphabet, TextEncoding encoding,
                 std::string_view word, std::vector<Letter>& letters);

}  // namespace varlune
