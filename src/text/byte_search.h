// Looking at text eight bytes at a time: a 64-bit word of the text and
// tests of all its bytes at once, for the readers that look at every byte
// of every line (a line's end, a byte that wants cleaning or escaping).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace varlune {

constexpr std::uint64_t everyByte(unsigned char byte) { return 0x0101010101010101ULL * byte; }

// The high bit of each byte of `word` that is 0; above the lowest such byte
// a bit may be set wrongly, so only the lowest set bit is to be trusted
// (and whether any is set).
constexpr std::uint64_t zeroBytes(std::uint64_t word) {
  return (word - everyByte(0x01)) & ~word & everyByte(0x80);
}

// The same for the bytes equal to `byte`.
constexpr std::uint64_t bytesEqual(std::uint64_t word, unsigned char byte) {
  return zeroBytes(word ^ everyByte(byte));
}

inline std::uint64_t eightBytesAt(std::string_view text, std::size_t offset) {
  std::uint64_t word = 0;
  std::memcpy(&word, text.data() + offset, sizeof word);
  return word;
}

// Whether the text holds any of the bytes (at most a few).
inline bool holdsAnyOf(std::string_view text, std::string_view bytes) {
  std::size_t offset = 0;
  for (; offset + 8 <= text.size(); offset += 8) {
    const std::uint64_t word = eightBytesAt(text, offset);
    std::uint64_t found = 0;
    for (char byte : bytes) found |= bytesEqual(word, static_cast<unsigned char>(byte));
    if (found != 0) return true;
  }
  return text.substr(offset).find_first_of(bytes) != std::string_view::npos;
}

}  // namespace varlune
