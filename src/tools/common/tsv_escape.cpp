/*
 * Escapes tabs, line breaks and backslashes byte by byte, and undoes it.
 */
#include "tools/common/tsv_escape.h"

namespace varlune {

void appendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default: out += c; break;
    }
  }
}

std::string unescapeCell(std::string_view cell) {
  std::string text;
  text.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    // A backslash at the very end has nothing to escape and stays; this also keeps the step to the
    // next byte within the cell.
    if (cell[i] != '\\' || i + 1 == cell.size()) {
      text += cell[i];
      continue;
    }
    const char next = cell[++i];
    switch (next) {
      case 't': text += '\t'; break;
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      default: text += next; break;
    }
  }
  return text;
}

}  // namespace varlune
