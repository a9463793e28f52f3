#include "text/letters_text.h"

#include <utf8proc.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace varlune {

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view dottedCircle = "\xE2\x97\x8C";          // U+25CC

// Code page 437 as the PC draws it: pictures for the control bytes, ASCII in
// the middle, accented letters, box drawing and mathematics above 127.
// Byte 0 draws as a blank and byte 255 as a no-break space, as on the PC.
constexpr std::array<std::string_view, 256> cp437Table = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",
    "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",
    "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00A0",
};

// Decodes the code point at `offset`; returns its byte length, or 0 when the
// bytes there are not UTF-8.
std::size_t decodeAt(std::string_view text, std::size_t offset,
                     utf8proc_int32_t& codePoint) {
  if (offset >= text.size()) return 0;
  const auto* start = reinterpret_cast<const utf8proc_uint8_t*>(text.data()) + offset;
  utf8proc_ssize_t length = utf8proc_iterate(
      start, static_cast<utf8proc_ssize_t>(text.size() - offset), &codePoint);
  return length > 0 ? static_cast<std::size_t>(length) : 0;
}

bool isControlCodePoint(utf8proc_int32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// Line and paragraph separators may move the cursor on some terminals.
bool isLineSeparator(utf8proc_int32_t codePoint) {
  utf8proc_category_t category = utf8proc_category(codePoint);
  return category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
}

// The controls of text direction reorder what a terminal shows around them,
// so that a word could look like another one.
bool isBidiControl(utf8proc_int32_t codePoint) {
  return codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
         (codePoint >= 0x202A && codePoint <= 0x202E) ||
         (codePoint >= 0x2066 && codePoint <= 0x2069);
}

bool isCombiningMark(utf8proc_int32_t codePoint) {
  utf8proc_category_t category = utf8proc_category(codePoint);
  return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC ||
         category == UTF8PROC_CATEGORY_ME;
}

}  // namespace

// The well-formed sequences of the Unicode standard: no overlong forms, no
// surrogates, nothing above U+10FFFF.
void checkUtf8Byte(Utf8Check& check, unsigned char byte) {
  if (!check.valid) return;
  if (check.continuationsOwed > 0) {
    check.valid = byte >= check.lowest && byte <= check.highest;
    --check.continuationsOwed;
    check.lowest = 0x80;
    check.highest = 0xBF;
    return;
  }
  if (byte < 0x80) return;
  if (byte >= 0xC2 && byte <= 0xDF) {
    check.continuationsOwed = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    check.continuationsOwed = 2;
    if (byte == 0xE0) check.lowest = 0xA0;
    if (byte == 0xED) check.highest = 0x9F;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    check.continuationsOwed = 3;
    if (byte == 0xF0) check.lowest = 0x90;
    if (byte == 0xF4) check.highest = 0x8F;
  } else {
    check.valid = false;
  }
}

// Plain ASCII where no character is open changes nothing, so eight such
// bytes at a time are passed over.
namespace {

// Feeds the bytes to the check until they end or it fails, plain ASCII
// (the bulk of most texts) eight bytes at a time; gives the offset at which
// the last character fed began, the failing one's when the check failed.
std::size_t feedUtf8(Utf8Check& check, std::string_view bytes) {
  constexpr std::uint64_t highBits = 0x8080808080808080ULL;
  std::size_t characterStart = 0;
  std::size_t offset = 0;
  while (offset < bytes.size() && check.valid) {
    if (check.continuationsOwed == 0) {
      characterStart = offset;
      if (offset + 8 <= bytes.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + offset, sizeof word);
        if ((word & highBits) == 0) {
          offset += 8;
          continue;
        }
      }
    }
    const auto byte = static_cast<unsigned char>(bytes[offset++]);
    if (byte >= 0x80 || check.continuationsOwed > 0) checkUtf8Byte(check, byte);
  }
  return characterStart;
}

}  // namespace

void checkUtf8Bytes(Utf8Check& check, std::string_view bytes) { feedUtf8(check, bytes); }

std::size_t firstInvalidUtf8(std::string_view text) {
  Utf8Check check;
  const std::size_t characterStart = feedUtf8(check, text);
  return utf8CheckPassed(check) ? std::string_view::npos : characterStart;
}

bool isValidUtf8(std::string_view bytes) { return firstInvalidUtf8(bytes) == std::string_view::npos; }

bool utf8CheckPassed(const Utf8Check& check) {
  return check.valid && check.continuationsOwed == 0;
}

std::size_t graphemeLength(std::string_view utf8, std::size_t offset) {
  utf8proc_int32_t previous = 0;
  std::size_t length = decodeAt(utf8, offset, previous);
  // A byte that is not UTF-8 stands alone, so nothing is ever lost or merged.
  if (length == 0) return offset < utf8.size() ? 1 : 0;
  utf8proc_int32_t state = 0;
  for (;;) {
    utf8proc_int32_t next = 0;
    std::size_t nextLength = decodeAt(utf8, offset + length, next);
    if (nextLength == 0) break;
    if (utf8proc_grapheme_break_stateful(previous, next, &state)) break;
    length += nextLength;
    previous = next;
  }
  return length;
}

void splitLetters(std::string_view text, TextEncoding encoding,
                  std::vector<std::string_view>& letters) {
  letters.clear();
  for (std::size_t offset = 0; offset < text.size();) {
    std::size_t length =
        encoding == TextEncoding::utf8 ? graphemeLength(text, offset) : 1;
    letters.push_back(text.substr(offset, length));
    offset += length;
  }
}

std::size_t cutAtLetterBoundary(std::string_view utf8, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < utf8.size()) {
    std::size_t length = graphemeLength(utf8, end);
    if (end + length > maxBytes) break;
    end += length;
  }
  return end;
}

std::string normalizeNfc(std::string_view utf8) {
  utf8proc_uint8_t* composed = nullptr;
  // The length is passed, so a NUL inside the text is a character like any
  // other instead of its end.
  utf8proc_ssize_t length = utf8proc_map(
      reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
      static_cast<utf8proc_ssize_t>(utf8.size()), &composed,
      static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  if (length < 0) return std::string(utf8);
  std::string result(reinterpret_cast<const char*>(composed),
                     static_cast<std::size_t>(length));
  std::free(composed);
  return result;
}

std::string_view cp437Glyph(unsigned char byte) { return cp437Table[byte]; }

std::string visibleLetter(std::string_view letter) {
  if (letter.empty()) return {};
  if (!isValidUtf8(letter)) return std::string(replacementCharacter);
  utf8proc_int32_t first = 0;
  decodeAt(letter, 0, first);
  if (first < 0x20 || first == 0x7F) {
    return std::string(cp437Glyph(static_cast<unsigned char>(first)));
  }
  if (isControlCodePoint(first) || isLineSeparator(first) || isBidiControl(first)) {
    return std::string(replacementCharacter);
  }
  // A mark with no letter to sit on is drawn on a dotted circle, so that it
  // takes a column of its own like every other letter.
  if (isCombiningMark(first)) return std::string(dottedCircle) + std::string(letter);
  return std::string(letter);
}

std::string displayText(std::string_view text, TextEncoding encoding) {
  std::string shown;
  shown.reserve(text.size());
  utf8proc_int32_t codePoint = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    if (encoding == TextEncoding::eightBit) {
      shown += cp437Glyph(static_cast<unsigned char>(text[offset++]));
      continue;
    }
    std::size_t length = decodeAt(text, offset, codePoint);
    if (length == 0) {
      shown += replacementCharacter;
      ++offset;
    } else {
      shown += text.substr(offset, length);
      offset += length;
    }
  }
  return shown;
}

int displayWidth(std::string_view letter) {
  utf8proc_int32_t first = 0;
  if (decodeAt(letter, 0, first) == 0) return letter.empty() ? 0 : 1;
  int width = utf8proc_charwidth(first);
  if (width < 0) return 0;
  return width > 2 ? 2 : width;
}

}  // namespace varlune
