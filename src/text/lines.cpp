#include "text/lines.h"

#include <bit>
#include <cstdint>

#include "text/byte_search.h"

namespace varlune {

namespace {

// The bytes of `word` that end a line's content: CR, LF and 26; the lowest
// is found exactly, since each of the three tests finds its lowest exactly.
std::uint64_t lineEndsIn(std::uint64_t word) {
  return bytesEqual(word, '\r') | bytesEqual(word, '\n') | bytesEqual(word, endOfContents);
}

bool endsLineContent(char byte) {
  return byte == '\r' || byte == '\n' || static_cast<unsigned char>(byte) == endOfContents;
}

// The bytes of a UTF-8 sequence that begins with `lead`; a byte that cannot
// begin one counts as one, for the validation to reject.
std::size_t sequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// The longest prefix of valid UTF-8 no longer than `maxBytes` that does not
// end inside a character.
std::size_t characterBoundaryAtOrBelow(std::string_view utf8, std::size_t maxBytes) {
  if (utf8.size() <= maxBytes) return utf8.size();
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
  return end;
}

}  // namespace

// Eight bytes at a time.
std::size_t lineContentLength(std::string_view bytes) {
  std::size_t offset = 0;
  for (; offset + 8 <= bytes.size(); offset += 8) {
    const std::uint64_t found = lineEndsIn(eightBytesAt(bytes, offset));
    if (found != 0) {
      if constexpr (std::endian::native == std::endian::little) {
        return offset + static_cast<std::size_t>(std::countr_zero(found)) / 8;
      }
      break;
    }
  }
  while (offset < bytes.size() && !endsLineContent(bytes[offset])) ++offset;
  return offset;
}

// Eight bytes at a time, as lineContentLength, with what the bytes are
// gathered on the way; the block that holds the line's end is looked at
// again byte by byte up to it.
LineScan scanLine(std::string_view bytes) {
  LineScan scan;
  std::uint64_t highs = 0;
  std::uint64_t outside = 0;
  std::uint64_t brackets = 0;
  std::size_t offset = 0;
  for (; offset + 8 <= bytes.size(); offset += 8) {
    const std::uint64_t word = eightBytesAt(bytes, offset);
    if (lineEndsIn(word) != 0) break;
    highs |= word;
    // A byte below 33 or of 127 and more (the high bit aside, 127 itself).
    outside |= ((word - everyByte(33)) & ~word) | ((word + everyByte(1)) & everyByte(0x80));
    brackets |= bytesEqual(word, '(');
  }
  scan.ascii = (highs & everyByte(0x80)) == 0;
  scan.ownCodes = scan.ascii && (outside & everyByte(0x80)) == 0;
  scan.bracket = brackets != 0;
  for (; offset < bytes.size() && !endsLineContent(bytes[offset]); ++offset) {
    const auto byte = static_cast<unsigned char>(bytes[offset]);
    scan.ascii = scan.ascii && byte < 0x80;
    scan.ownCodes = scan.ownCodes && byte >= 33 && byte <= 126;
    scan.bracket = scan.bracket || byte == '(';
  }
  scan.length = offset;
  return scan;
}

std::size_t completeCharactersLength(std::string_view bytes) {
  for (std::size_t back = 1; back <= 4 && back <= bytes.size(); ++back) {
    auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;
    return sequenceLength(byte) > back ? bytes.size() - back : bytes.size();
  }
  return bytes.size();
}

std::size_t keptLineLength(std::string_view line, TextEncoding encoding) {
  if (line.size() <= maxLineLength) return line.size();
  if (encoding == TextEncoding::eightBit) return maxLineLength;
  std::string_view lookedAt = line.substr(0, maxLineLength + lineCutLookahead);
  lookedAt = lookedAt.substr(0, completeCharactersLength(lookedAt));
  std::size_t cut = cutAtLetterBoundary(lookedAt, maxLineLength);
  // A single letter longer than a line keeps what fits of it.
  if (cut == 0) cut = characterBoundaryAtOrBelow(lookedAt, maxLineLength);
  return cut;
}

}  // namespace varlune
