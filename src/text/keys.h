// Decoding terminal input bytes into PC keys: characters, and 0 followed by a
// scan code for the keys without a character: the four cursor keys, Home,
// End, PgUp, PgDn, F1 to F10, Ins and Del.
#pragma once
#include <string>

namespace varlune {

constexpr int scanUp = 72;
constexpr int scanDown = 80;
constexpr int scanHome = 71;
constexpr int scanEnd = 79;
constexpr int scanPageUp = 73;
constexpr int scanPageDown = 81;
constexpr int scanLeft = 75;
constexpr int scanRight = 77;
constexpr int scanF1 = 59;  // F1 to F10 are 59 to 68
constexpr int scanF10 = 68;
constexpr int scanInsert = 82;
constexpr int scanDelete = 83;

constexpr int keyEnter = 13;
constexpr int keyEscape = 27;
constexpr int keyBackspace = 8;

enum class DecodeStatus {
  key,         // a key was decoded
  incomplete,  // more bytes are needed to decide (an escape sequence begun)
  swallowed,   // bytes were consumed that make no key (an unknown sequence)
};

struct DecodedKey {
  DecodeStatus status = DecodeStatus::incomplete;
  int character = 0;  // the character, or 0 for a key that has a scan code
  int scanCode = 0;   // when character is 0
  std::size_t consumed = 0;  // bytes of the input that this decoding used
};

// Decodes the first key at the start of `bytes`. When `endOfInput` is true
// (the short wait ran out, or no more bytes will come), an incomplete escape
// sequence is decided: a lone ESC is the Escape key.
DecodedKey decodeKey(const std::string& bytes, bool endOfInput);

}  // namespace varlune
