// The letter code that the computation sees instead of bytes: 33 to 126 are
// the printable ASCII characters themselves, the space marks a gap, and
// every other letter gets a code from 128 up as a run's alphabet meets it.
#pragma once
#include <cstdint>

namespace varlune {

using Letter = std::uint16_t;

constexpr Letter gapLetter = 32;         // the space: a gap in an alignment
constexpr Letter firstExtraLetter = 128;  // the first code given to other letters
constexpr Letter unknownLetter = 0xFFFF;  // a letter that has no place in a table
// The most letters a table can take (the codes below 128 included).
constexpr int maxLetterCodes = 4096;

}  // namespace varlune
