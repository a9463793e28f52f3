/*
 * Reads a token as a signed 64-bit number: the sign or "$" is taken off first, then one digit loop
 * serves both bases and fails on the first character that is no digit.
 */
#include "text/number.h"

#include <limits>

namespace varlune {

namespace {

int digitValue(char character, int base) {
  int value = -1;
  if (character >= '0' && character <= '9') value = character - '0';
  if (character >= 'a' && character <= 'f') value = character - 'a' + 10;
  if (character >= 'A' && character <= 'F') value = character - 'A' + 10;
  // Letters give 10 to 15, so this comparison alone rejects them in base 10.
  return value < base ? value : -1;
}

// Accumulates digits, saturating instead of overflowing: a long run of digits
// is still a number, only too large for anything that reads it.
bool parseDigits(std::string_view digits, int base, bool negative,
                 std::int64_t& value) {
  if (digits.empty()) return false;
  constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max();
  std::int64_t magnitude = 0;
  for (char character : digits) {
    int digit = digitValue(character, base);
    if (digit < 0) return false;
    // Dividing keeps the test itself from overflowing. In base 10, 922337203685477580 may still
    // take a 7 but not an 8; once at the limit, the magnitude stays there.
    if (magnitude > (limit - digit) / base) {
      magnitude = limit;
    } else {
      magnitude = magnitude * base + digit;
    }
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

bool isNumberBlank(unsigned char character) { return character <= ' '; }

bool parseWholeNumber(std::string_view token, std::int64_t& value) {
  token = token.substr(0, numberTokenLimit);
  // A failed parse leaves 0 here, since parseDigits writes on success alone.
  value = 0;
  if (token.empty()) return false;
  if (token.front() == '$') return parseDigits(token.substr(1), 16, false, value);
  bool negative = token.front() == '-';
  if (negative || token.front() == '+') token.remove_prefix(1);
  return parseDigits(token, 10, negative, value);
}

}  // namespace varlune
