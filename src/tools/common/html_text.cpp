#include "tools/common/html_text.h"

#include <cstdio>
#include <vector>

#include "text/letters_text.h"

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
  if (!isValidUtf8(text)) return displayText(text, TextEncoding::eightBit);
  std::string shown;
  std::vector<std::string_view> letters;
  splitLetters(text, TextEncoding::utf8, letters);
  for (std::string_view letter : letters) shown += visibleLetter(letter);
  return shown;
}

void appendPageText(std::string& out, std::string_view text) { appendHtmlEscaped(out, pageText(text)); }

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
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
