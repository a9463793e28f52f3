#include "text/letters_text.h"

#include <gtest/gtest.h>
#include <utf8proc.h>

#include <string>
#include <vector>

namespace varlune {
namespace {

std::vector<std::string> lettersOf(std::string_view text, TextEncoding encoding) {
  std::vector<std::string_view> views;
  splitLetters(text, encoding, views);
  return {views.begin(), views.end()};
}

TEST(LettersText, GraphemeClustersAreOneLetter) {
  // e + combining acute, a Hangul syllable in jamo, a flag, a family emoji.
  std::string text = "e\xCC\x81" "a" "\xE1\x84\x80\xE1\x85\xA1" "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"
                     "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9";
  std::vector<std::string> expected = {"e\xCC\x81", "a", "\xE1\x84\x80\xE1\x85\xA1",
                                       "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA",
                                       "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"};
  EXPECT_EQ(lettersOf(text, TextEncoding::utf8), expected);
  EXPECT_EQ(graphemeLength(text, 0), 3u);
  EXPECT_EQ(graphemeLength(text, 3), 1u);
}

TEST(LettersText, EightBitTextIsOneLetterPerByte) {
  std::vector<std::string> expected = {"\xC3", "\xA9", "x"};
  EXPECT_EQ(lettersOf("\xC3\xA9x", TextEncoding::eightBit), expected);
}

TEST(LettersText, InvalidBytesStandAloneAsLetters) {
  std::vector<std::string> expected = {"a", "\xFF", "\xC3", "b"};
  EXPECT_EQ(lettersOf("a\xFF\xC3" "b", TextEncoding::utf8), expected);
}

TEST(LettersText, Utf8Validation) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},
      {std::string("a\0b", 3), true},
      {"\xC3", false},              // cut short
      {"\x80", false},              // lone continuation byte
      {"\xC0\xAF", false},          // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
      {"\xFF", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes;
}

// The validation the checks are held to: utf8proc's decoder, character by
// character; the offset of the first character it cannot decode.
std::size_t firstUndecodable(std::string_view bytes) {
  for (std::size_t offset = 0; offset < bytes.size();) {
    utf8proc_int32_t codePoint = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(bytes.data() + offset),
                         static_cast<utf8proc_ssize_t>(bytes.size() - offset), &codePoint);
    if (length <= 0) return offset;
    offset += static_cast<std::size_t>(length);
  }
  return std::string_view::npos;
}

bool decodable(std::string_view bytes) { return firstUndecodable(bytes) == std::string_view::npos; }

bool checkedByteByByte(std::string_view bytes) {
  Utf8Check check;
  for (char byte : bytes) checkUtf8Byte(check, static_cast<unsigned char>(byte));
  return utf8CheckPassed(check);
}

bool checkedAsOneRun(std::string_view bytes) {
  Utf8Check check;
  checkUtf8Bytes(check, bytes);
  return utf8CheckPassed(check);
}

// The check a reader makes as the bytes come agrees with the validation of
// the whole text: on every text of one and two bytes, on every three bytes
// that begin a longer sequence, and on four-byte sequences whose last bytes
// lie at the edges of the continuation range. A valid prefix carries on.
// The check of a run agrees too, with ASCII of eight bytes and more around
// the bytes, which it passes over a word at a time, and so do the whole
// text's validation and the place it names.
TEST(LettersText, ByteByByteCheckAgreesWithTheValidation) {
  const unsigned char edges[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
  std::size_t disagreements = 0;
  std::string bytes;
  auto compare = [&] {
    if (checkedByteByByte(bytes) != decodable(bytes)) ++disagreements;
    if (isValidUtf8(bytes) != decodable(bytes)) ++disagreements;
    if (checkedByteByByte("ok" + bytes + "Ã©") != decodable("ok" + bytes + "Ã©")) {
      ++disagreements;
    }
    const std::string padded = "eight ok" + bytes + "nine more" + bytes + "Ã©";
    if (checkedAsOneRun(padded) != decodable(padded)) ++disagreements;
    if (firstInvalidUtf8(padded) != firstUndecodable(padded)) ++disagreements;
  };
  for (int first = 0; first < 256; ++first) {
    bytes.assign(1, static_cast<char>(first));
    compare();
    for (int second = 0; second < 256; ++second) {
      bytes.assign({static_cast<char>(first), static_cast<char>(second)});
      compare();
      if (first < 0xE0) continue;
      for (int third = 0; third < 256; ++third) {
        bytes.assign({static_cast<char>(first), static_cast<char>(second),
                      static_cast<char>(third)});
        compare();
      }
      if (first < 0xF0) continue;
      for (unsigned char third : edges) {
        for (unsigned char fourth : edges) {
          bytes.assign({static_cast<char>(first), static_cast<char>(second),
                        static_cast<char>(third), static_cast<char>(fourth)});
          compare();
        }
      }
    }
  }
  EXPECT_EQ(disagreements, 0u);
}

TEST(LettersText, NfcAndNfdGiveTheSameNfc) {
  std::string composed = "\xC3\xA9t\xC3\xA9";     // "été" precomposed
  std::string decomposed = "e\xCC\x81te\xCC\x81";  // "été" with combining marks
  EXPECT_EQ(normalizeNfc(decomposed), composed);
  EXPECT_EQ(normalizeNfc(composed), composed);
  EXPECT_EQ(normalizeNfc("Ascii only"), "Ascii only");
}

TEST(LettersText, CutNeverFallsInsideALetter) {
  std::string text = "ab\xC3\xA9" "e\xCC\x81" "c";  // a b é e+´ c
  EXPECT_EQ(cutAtLetterBoundary(text, 100), text.size());
  EXPECT_EQ(cutAtLetterBoundary(text, 3), 2u);  // inside é
  EXPECT_EQ(cutAtLetterBoundary(text, 4), 4u);
  EXPECT_EQ(cutAtLetterBoundary(text, 6), 4u);  // inside e+´
  EXPECT_EQ(cutAtLetterBoundary(text, 7), 7u);
  EXPECT_EQ(cutAtLetterBoundary(text, 0), 0u);
}

TEST(LettersText, CodePage437) {
  EXPECT_EQ(cp437Glyph(1), "\xE2\x98\xBA");     // ☺
  EXPECT_EQ(cp437Glyph(3), "\xE2\x99\xA5");     // ♥
  EXPECT_EQ(cp437Glyph(27), "\xE2\x86\x90");    // ←
  EXPECT_EQ(cp437Glyph('A'), "A");
  EXPECT_EQ(cp437Glyph(127), "\xE2\x8C\x82");   // ⌂
  EXPECT_EQ(cp437Glyph(0x82), "\xC3\xA9");      // é
  EXPECT_EQ(cp437Glyph(0xDB), "\xE2\x96\x88");  // █
  EXPECT_EQ(cp437Glyph(0xE1), "\xC3\x9F");      // ß
  EXPECT_EQ(cp437Glyph(0xFF), "\xC2\xA0");      // no-break space
  for (int byte = 0; byte < 256; ++byte) {
    std::string_view glyph = cp437Glyph(static_cast<unsigned char>(byte));
    EXPECT_TRUE(isValidUtf8(glyph) && !glyph.empty()) << byte;
    EXPECT_EQ(displayWidth(glyph), 1) << byte;
  }
}

TEST(LettersText, ControlCharactersBecomeVisible) {
  struct Case {
    std::string letter;
    std::string shown;
  };
  const Case cases[] = {
      {"\x1B", "\xE2\x86\x90"},        // ESC as ←
      {"\x07", "\xE2\x80\xA2"},        // BEL as •
      {"\x7F", "\xE2\x8C\x82"},        // DEL as ⌂
      {"\xC2\x9B", "\xEF\xBF\xBD"},    // C1 CSI
      {"\xFF", "\xEF\xBF\xBD"},        // not UTF-8
      {"\xE2\x80\xA8", "\xEF\xBF\xBD"},  // line separator
      {"\xE2\x80\xAE", "\xEF\xBF\xBD"},  // right-to-left override
      {"\xE2\x81\xA7", "\xEF\xBF\xBD"},  // first strong isolate
      {"\xE2\x80\x8F", "\xEF\xBF\xBD"},  // right-to-left mark
      {"x", "x"},
      {"e\xCC\x81", "e\xCC\x81"},
      {"\xCC\x81", "\xE2\x97\x8C\xCC\x81"},  // a lone mark on a dotted circle
  };
  for (const Case& c : cases) EXPECT_EQ(visibleLetter(c.letter), c.shown) << c.letter;
}

TEST(LettersText, DisplayText) {
  EXPECT_EQ(displayText("a\xFF\xC3\xA9", TextEncoding::utf8), "a\xEF\xBF\xBD\xC3\xA9");
  EXPECT_EQ(displayText("a\x82\x01", TextEncoding::eightBit), "a\xC3\xA9\xE2\x98\xBA");
}

TEST(LettersText, DisplayWidths) {
  EXPECT_EQ(displayWidth("a"), 1);
  EXPECT_EQ(displayWidth("\xE6\xBC\xA2"), 2);  // 漢
  EXPECT_EQ(displayWidth("\xCC\x81"), 0);      // combining acute
  EXPECT_EQ(displayWidth("e\xCC\x81"), 1);
  EXPECT_EQ(displayWidth(""), 0);
}

}  // namespace
}  // namespace varlune
