// The line of a word-list file as the program keeps it: at most 255 bytes,
// cut so that no letter of a UTF-8 line is split. The file reader and the
// word-list builder share this cut, so a list built in memory keeps exactly
// what a file holding the same lines would give.
#pragma once
#include <cstddef>
#include <string_view>

#include "text/letters_text.h"

namespace varlune {

constexpr std::size_t maxLineLength = 255;
// Byte 26 ends a file's contents, wherever it stands.
constexpr unsigned char endOfContents = 26;
// What a UTF-8 file may begin with, and which is no part of its text.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// Bytes past a cut that decide where it falls: enough to finish the
// character at the cut and hold the next one, which decides whether a letter
// goes on across the cut.
constexpr std::size_t lineCutLookahead = 8;

// The number of bytes of `line` that are kept. An 8-bit line keeps its first
// 255 bytes; a UTF-8 line longer than that keeps the letters that fit whole,
// or, when one letter is longer than 255 bytes, the characters of it that fit.
// Only the first 255 + lineCutLookahead bytes are looked at.
// REQUIRES: `line` holds no line end; a UTF-8 line is valid UTF-8 (a
// character cut off at the end of what is looked at is allowed).
std::size_t keptLineLength(std::string_view line, TextEncoding encoding);

// The length of the start of `bytes` before its first CR, LF or byte 26
// (all of it when there is none): what a file's line holds of them.
std::size_t lineContentLength(std::string_view bytes);

// A line's content and what its bytes are, found in one reading of them, so
// that a reader of many lines looks at each byte once.
struct LineScan {
  std::size_t length = 0;  // as lineContentLength gives it
  bool ascii = true;       // every byte of the content below 128
  bool ownCodes = true;    // every byte printable ASCII but the space (33 to 126)
  bool bracket = false;    // some byte is "("
};
LineScan scanLine(std::string_view bytes);

// The length of `bytes` without a character that is cut off at its end.
std::size_t completeCharactersLength(std::string_view bytes);

}  // namespace varlune
