// A word list whose words come ready split into their letters, as a
// dataset gives a form's segments: each given letter becomes one letter
// code, whatever its spelling holds (`tʃ`, `pʰ`, a tone `⁵⁵`), so nothing is
// split or joined again as text. The word itself is stored as its letters
// written one after another, for the screen and the formats.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "text/stop.h"
#include "wordlists/alphabet.h"
#include "wordlists/wordlist.h"

namespace varlune {

// The letters of one word, in order.
using WordOfLetters = std::vector<std::string>;

struct LetterList {
  WordList list;
  // Where each word's letters begin and the bytes each letter takes in its
  // stored word, as ListLetters keeps them; the codes are learnt later
  // (learnLetterListCodes), unknownLetter until then.
  ListLetters letters;
  // Words whose letters took more than a stored word holds (255 bytes): they
  // keep the letters that fit, whole.
  int shortenedWords = 0;
};

// Builds the list afresh: the title kept as the list builder keeps it, each
// word stored as its letters joined, an empty letter dropped. Stops (error
// 100) at a letter that is not UTF-8, and (error 106) at more than 32767
// words; `name` names the list in a stop.
bool buildLetterList(std::string_view name, std::string_view title,
                     const std::vector<WordOfLetters>& words, LetterList& list, Stop& stop);

// Gives every letter of the list its code in the alphabet, one code per
// given letter (known by its normalization form C, as the alphabet knows
// every letter), into `letters`. False when the alphabet would need more
// codes than a table can take; those letters are unknownLetter.
bool learnLetterListCodes(Alphabet& alphabet, const LetterList& list, ListLetters& letters);

}  // namespace varlune
