// Text as letters: UTF-8 validation, grapheme clusters, normalization,
// display width and the PC code page for 8-bit text. Built on utf8proc.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varlune {

enum class TextEncoding { utf8, eightBit };

// UTF-8 checked a byte at a time, as it is read, in constant memory: the
// well-formed sequences of the Unicode standard (no overlong forms, no
// surrogates, nothing above U+10FFFF). Every check of UTF-8 is this one.
struct Utf8Check {
  bool valid = true;
  int continuationsOwed = 0;
  // The range the next continuation byte must lie in.
  unsigned char lowest = 0x80;
  unsigned char highest = 0xBF;
};
void checkUtf8Byte(Utf8Check& check, unsigned char byte);
// The same check over a run of bytes, as if each were checked in turn.
void checkUtf8Bytes(Utf8Check& check, std::string_view bytes);
bool utf8CheckPassed(const Utf8Check& check);

// The offset of the first byte that begins no valid UTF-8 character, or
// std::string_view::npos when the whole text is UTF-8.
std::size_t firstInvalidUtf8(std::string_view text);
bool isValidUtf8(std::string_view bytes);

// Byte length of the grapheme cluster that starts at `offset` of valid UTF-8.
std::size_t graphemeLength(std::string_view utf8, std::size_t offset);

// Splits text into its letters as a reader sees them: grapheme clusters for
// UTF-8, single bytes for 8-bit text. Views point into `text`.
void splitLetters(std::string_view text, TextEncoding encoding,
                  std::vector<std::string_view>& letters);

// The longest prefix of `utf8` no longer than `maxBytes` that ends on a
// grapheme boundary (never inside a character).
std::size_t cutAtLetterBoundary(std::string_view utf8, std::size_t maxBytes);

// Unicode normalization form C of valid UTF-8.
std::string normalizeNfc(std::string_view utf8);

// The character that code page 437 shows for a byte, as UTF-8.
std::string_view cp437Glyph(unsigned char byte);

// A letter made fit for a screen cell: control characters become their
// code page 437 picture, text that is not valid UTF-8 becomes U+FFFD.
// `letter` is one grapheme cluster of UTF-8.
std::string visibleLetter(std::string_view letter);

// Converts text of the given encoding to displayable UTF-8 (8-bit text
// through code page 437).
std::string displayText(std::string_view text, TextEncoding encoding);

// Columns the terminal gives a visible letter (0, 1 or 2).
int displayWidth(std::string_view letter);

}  // namespace varlune
