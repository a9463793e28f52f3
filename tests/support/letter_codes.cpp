#include "support/letter_codes.h"

#include <string>

#include "text/letters_text.h"

namespace varlune::testing {

// A letter is learnt into a copy of the alphabet: when the copy grew, the
// alphabet did not know it.
std::vector<Letter> knownLetterCodes(const Alphabet& alphabet, TextEncoding encoding,
                                     std::string_view word) {
  std::vector<std::string_view> letters;
  splitLetters(word, encoding, letters);
  std::vector<Letter> codes;
  std::string key;
  for (std::string_view letter : letters) {
    Alphabet learning = alphabet;
    const Letter code = learnLetter(learning, letter, encoding, key);
    codes.push_back(letterCodeCount(learning) > letterCodeCount(alphabet) ? unknownLetter : code);
  }
  return codes;
}

}  // namespace varlune::testing
