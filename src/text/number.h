// The whole-number syntax shared by keyboard and file reading: an optional
// sign and decimal digits, or "$" and hexadecimal digits.
#pragma once
#include <cstdint>
#include <string_view>

namespace varlune {

constexpr int numberTokenLimit = 32;  // characters of a token that count

// True when the character ends a number token (space or control character).
bool isNumberBlank(unsigned char character);

// Parses one token (its first 32 characters count). Returns false for text
// that is not a whole number; a value beyond the 64-bit range saturates.
bool parseWholeNumber(std::string_view token, std::int64_t& value);

}  // namespace varlune
