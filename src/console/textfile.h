// Text files read line by line: CR, CR LF and LF line ends, byte 26 ends the
// contents. A file whose contents are valid UTF-8 is read as UTF-8 (a
// byte-order mark skipped, lines never cut inside a letter); any other file
// is 8-bit.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "text/letters_text.h"

namespace varlune {

constexpr std::size_t maxLineLength = 255;

struct TextFile {
  std::FILE* handle = nullptr;
  std::string name;
  TextEncoding encoding = TextEncoding::eightBit;
  long lineNumber = 0;  // of the line that the next read begins on (from 1)
  bool atEnd = false;   // the contents have ended (physical end or byte 26)
};

// Opens for reading; returns the error number (0 for none): 2 not found,
// 3 path not found, 5 access denied, and so on. A directory is not found.
int openTextFile(TextFile& file, const std::string& name);
int closeTextFile(TextFile& file);

// Reads up to the line end, at most 255 bytes; the rest of the line waits
// for skipLine. At the end of the file an empty text. Returns the error
// number, 0 for none.
int readTextLine(TextFile& file, std::string& line);
// Skips past the next line end.
int skipLine(TextFile& file);
// Reads a whole number: skips blanks, control characters and line ends, then
// takes the next run of non-blank characters. 106 for text that is not a
// number (value 0); the end of the file gives 0 without error. What follows
// the number on its line stays unread.
int readFileNumber(TextFile& file, std::int64_t& value);

}  // namespace varlune
