// The codes an alphabet gives the letters of a text, looked up without
// learning any: what the tests read a run's alphabet by.
#pragma once
#include <string_view>
#include <vector>

#include "wordlists/alphabet.h"

namespace varlune::testing {

// The codes of the letters of `word`, in order; a letter the alphabet has
// not learnt is unknownLetter.
std::vector<Letter> knownLetterCodes(const Alphabet& alphabet, TextEncoding encoding,
                                     std::string_view word);

}  // namespace varlune::testing
