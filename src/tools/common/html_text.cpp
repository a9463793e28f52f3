/*
 * Turns data into text for HTML pages and their script blocks, and fractions into heatmap colours.
 * For markup, appendPageText first makes the text visible with pageText and then escapes it; the
 * order matters, as escaping is the last step before the page. appendJsonString works on the raw
 * bytes instead and adds its own quotes.
 */
#include "tools/common/html_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "text/letters_text.h"
#include "tools/common/say.h"

namespace varlune {

void appendHtmlEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c; break;
    }
  }
}

std::string pageText(std::string_view text) {
  // One invalid sequence sends the whole text through the eight-bit reading, not just the bad
  // bytes.
  if (!isValidUtf8(text)) return displayText(text, TextEncoding::eightBit);
  std::string shown;
  std::vector<std::string_view> letters;
  splitLetters(text, TextEncoding::utf8, letters);
  for (std::string_view letter : letters) shown += visibleText(visibleLetter(letter));
  return shown;
}

void appendPageText(std::string& out, std::string_view text) { appendHtmlEscaped(out, pageText(text)); }

std::string colourOnScale(double fraction) {
  constexpr std::array<std::array<double, 3>, 3> stops{{{255, 247, 188}, {65, 182, 196},
                                                        {8, 29, 88}}};
  const double t = 2.0 * std::clamp(fraction, 0.0, 1.0);
  // A fraction of 1 gives t = 2 but keeps `low` at 1, so `low + 1` stays within the three stops.
  // For 0.25, t and f are 0.5 and the colour is "#a0d7c0".
  const std::size_t low = t < 1 ? 0 : 1;
  const double f = t - static_cast<double>(low);
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%02x%02x%02x",
                static_cast<int>(stops[low][0] + (stops[low + 1][0] - stops[low][0]) * f + 0.5),
                static_cast<int>(stops[low][1] + (stops[low + 1][1] - stops[low][1]) * f + 0.5),
                static_cast<int>(stops[low][2] + (stops[low + 1][2] - stops[low][2]) * f + 0.5));
  return colour;
}

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    // Where char is signed, a UTF-8 byte above 0x7F would be negative and pass for a control byte
    // below 0x20.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '<' || c == '>' || c == '&' || byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

}  // namespace varlune
