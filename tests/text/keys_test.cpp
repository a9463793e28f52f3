#include "text/keys.h"

#include <gtest/gtest.h>

#include <string>

namespace varlune {
namespace {

struct KeyCase {
  std::string bytes;
  bool endOfInput;
  DecodeStatus status;
  int character;
  int scanCode;
  std::size_t consumed;
};

constexpr DecodeStatus key = DecodeStatus::key;
constexpr DecodeStatus more = DecodeStatus::incomplete;
constexpr DecodeStatus gone = DecodeStatus::swallowed;

const KeyCase keyCases[] = {
    // Characters, Enter, Backspace.
    {"a", false, key, 'a', 0, 1},
    {"Qx", false, key, 'Q', 0, 1},
    {"\xC3\xA9", false, key, 0xC3, 0, 1},
    {"\r", true, key, 13, 0, 1},
    {"\r", false, more, 0, 0, 0},
    {"\r\n", false, key, 13, 0, 2},
    {"\rx", false, key, 13, 0, 1},
    {"\n", false, key, 13, 0, 1},
    {"\n\n", false, key, 13, 0, 1},
    {"\x7F", false, key, 8, 0, 1},
    {"\x08", false, key, 8, 0, 1},
    {"\x03", false, key, 3, 0, 1},
    {std::string(1, '\0'), false, gone, 0, 0, 1},
    // Escape alone, and Escape before another key.
    {"\x1B", false, more, 0, 0, 0},
    {"\x1B", true, key, 27, 0, 1},
    {"\x1Bx", false, key, 27, 0, 1},
    {"\x1B\x1B[A", false, key, 27, 0, 1},
    // Cursor keys in both forms, with and without modifiers.
    {"\x1B[A", false, key, 0, 72, 3},
    {"\x1BOA", false, key, 0, 72, 3},
    {"\x1B[B", false, key, 0, 80, 3},
    {"\x1BOB", false, key, 0, 80, 3},
    {"\x1B[1;5A", false, key, 0, 72, 6},
    {"\x1BO5B", false, key, 0, 80, 4},
    {"\x1B[D", false, key, 0, 75, 3},
    {"\x1BOD", false, key, 0, 75, 3},
    {"\x1B[C", false, key, 0, 77, 3},
    {"\x1BOC", false, key, 0, 77, 3},
    {"\x1B[1;2D", false, key, 0, 75, 6},
    // Home and End in all their forms.
    {"\x1B[H", false, key, 0, 71, 3},
    {"\x1BOH", false, key, 0, 71, 3},
    {"\x1B[1~", false, key, 0, 71, 4},
    {"\x1B[7~", false, key, 0, 71, 4},
    {"\x1B[F", false, key, 0, 79, 3},
    {"\x1BOF", false, key, 0, 79, 3},
    {"\x1B[4~", false, key, 0, 79, 4},
    {"\x1B[8~", false, key, 0, 79, 4},
    {"\x1B[1;2H", false, key, 0, 71, 6},
    // PgUp and PgDn.
    {"\x1B[5~", false, key, 0, 73, 4},
    {"\x1B[6~", false, key, 0, 81, 4},
    {"\x1B[5;5~", false, key, 0, 73, 6},
    {"\x1B[6;3~x", false, key, 0, 81, 6},
    // Ins and Del.
    {"\x1B[2~", false, key, 0, 82, 4},
    {"\x1B[3~", false, key, 0, 83, 4},
    {"\x1B[3;5~", false, key, 0, 83, 6},
    // F1 to F10 as xterm, the VT220 and the Linux console send them.
    {"\x1BOP", false, key, 0, 59, 3},
    {"\x1BOQ", false, key, 0, 60, 3},
    {"\x1BOR", false, key, 0, 61, 3},
    {"\x1BOS", false, key, 0, 62, 3},
    {"\x1B[1;2P", false, key, 0, 59, 6},
    {"\x1BO2S", false, key, 0, 62, 4},
    {"\x1B[11~", false, key, 0, 59, 5},
    {"\x1B[12~", false, key, 0, 60, 5},
    {"\x1B[13~", false, key, 0, 61, 5},
    {"\x1B[14~", false, key, 0, 62, 5},
    {"\x1B[15~", false, key, 0, 63, 5},
    {"\x1B[17~", false, key, 0, 64, 5},
    {"\x1B[18~", false, key, 0, 65, 5},
    {"\x1B[19~", false, key, 0, 66, 5},
    {"\x1B[20~", false, key, 0, 67, 5},
    {"\x1B[21~", false, key, 0, 68, 5},
    {"\x1B[15;2~", false, key, 0, 63, 7},
    {"\x1B[[A", false, key, 0, 59, 4},
    {"\x1B[[E", false, key, 0, 63, 4},
    {"\x1B[[", false, more, 0, 0, 0},
    // Unknown sequences go whole, never as stray characters: keys the PC
    // keyboard lacks (F11 and up, Tab with Shift), pastes, replies, mice.
    {"\x1B[23~", false, gone, 0, 0, 5},
    {"\x1B[16~", false, gone, 0, 0, 5},
    {"\x1B[Z", false, gone, 0, 0, 3},
    {"\x1B[[F", false, gone, 0, 0, 4},
    {"\x1B[200~paste", false, gone, 0, 0, 6},
    {"\x1B[?1;2c", false, gone, 0, 0, 7},
    {"\x1B[ q", false, gone, 0, 0, 4},
    {"\x1B[1 A", false, gone, 0, 0, 5},
    {"\x1B[M", false, gone, 0, 0, 3},
    // Cut short: wait for more, or swallow at the end of the input.
    {"\x1B[", false, more, 0, 0, 0},
    {"\x1B[1;5", false, more, 0, 0, 0},
    {"\x1BO", false, more, 0, 0, 0},
    {"\x1B[1;5", true, gone, 0, 0, 5},
    {"\x1BO", true, gone, 0, 0, 2},
    // A control byte breaks a sequence off and stays to be read.
    {"\x1B[1\r", false, gone, 0, 0, 3},
    {"", false, more, 0, 0, 0},
};

TEST(DecodeKey, TableOfByteSequences) {
  for (const KeyCase& c : keyCases) {
    DecodedKey decoded = decodeKey(c.bytes, c.endOfInput);
    SCOPED_TRACE(testing::PrintToString(c.bytes) + (c.endOfInput ? " at end" : ""));
    EXPECT_EQ(decoded.status, c.status);
    EXPECT_EQ(decoded.character, c.character);
    EXPECT_EQ(decoded.scanCode, c.scanCode);
    EXPECT_EQ(decoded.consumed, c.consumed);
  }
}

}  // namespace
}  // namespace varlune
