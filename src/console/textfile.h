// Text files read line by line: CR, CR LF and LF line ends, byte 26 ends the
// contents. A file opens at its start and is read as 8-bit bytes, each byte
// taken checked for UTF-8 on the way; a reader that has taken what it needs
// may read it again as UTF-8 (a byte-order mark skipped, lines never cut
// inside a letter). Opening reads nothing, so a name is tested at once,
// whatever the size of its file.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "text/cancel.h"
#include "text/letters_text.h"
#include "text/lines.h"

namespace varlune {

// What a read gives when the file's cancel flag was raised: no error number
// of the PC's, since the reading did not fail but was given up.
constexpr int readCancelled = -1;

struct TextFile {
  std::FILE* handle = nullptr;
  std::string name;
  std::int64_t size = 0;  // the file's bytes when it was opened
  TextEncoding encoding = TextEncoding::eightBit;
  long lineNumber = 0;  // of the line that the next read begins on (from 1)
  bool atEnd = false;   // the contents have ended (physical end or byte 26)
  // Raised, it ends the contents within a few thousand bytes, and every read
  // gives readCancelled: a file of any size can be given up at once.
  CancelFlag cancel;
  bool cancelled = false;
  // Every byte taken since the file was opened or read again; a byte given
  // back is not checked again when it is taken anew.
  Utf8Check taken;
  bool byteGivenBack = false;
  int bytesBeforeCancelCheck = 0;
  // The bytes are read from the handle a block at a time (the handle keeps
  // no buffer of its own); `bufferStart` is the file offset of block[0],
  // the next byte is block[next], and block[filled] is past the last read.
  std::unique_ptr<char[]> block;
  long bufferStart = 0;
  std::size_t next = 0;
  std::size_t filled = 0;
  // A read of the handle failed where the block held ran out, so the fault
  // is met at the byte it struck, not at the bytes read before it.
  bool readFailed = false;
};

// Opens for reading at the start, as 8-bit bytes; reads nothing. Returns
// the error number (0 for none): 2 not found, 3 path not found, 5 access
// denied, and so on. A directory, a device or a pipe is not found.
int openTextFile(TextFile& file, const std::string& name);
int closeTextFile(TextFile& file);

// Whether every byte taken since the file was opened is UTF-8.
bool takenBytesAreUtf8(const TextFile& file);
// Goes back to the start to read the contents anew in the encoding, from
// line 1; for UTF-8 past a byte-order mark. Returns the error number.
int readAgainAs(TextFile& file, TextEncoding encoding);

// Reads up to the line end, at most 255 bytes; the rest of the line waits
// for skipLine. At the end of the file an empty text. Returns the error
// number, 0 for none.
int readTextLine(TextFile& file, std::string& line);
// Skips past the next line end.
int skipLine(TextFile& file);
// The next line taken whole, when all of it stands in the block held and
// nothing of it needs the reading byte by byte: it ends within the block in
// a CR, LF or CR LF (not byte 26), is no longer than a kept line, no look
// at the cancel flag falls due inside it. Then `line` views its bytes
// (valid until the next read) and its line end is passed, exactly as
// readTextLine and skipLine would do it, and `scan` says what its bytes are;
// false otherwise, nothing taken.
bool takeLineInBlock(TextFile& file, std::string_view& line, LineScan& scan);
// Reads a whole number: skips blanks, control characters and line ends, then
// takes the next run of non-blank characters. 106 for text that is not a
// number (value 0); the end of the file gives 0 without error. What follows
// the number on its line stays unread.
int readFileNumber(TextFile& file, std::int64_t& value);

}  // namespace varlune
