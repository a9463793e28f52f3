/*
 * Finds a line and column by one scan from the start of the text up to the offset.
 */
#include "cldf/text_place.h"

namespace varlune {

TextPlace placeOfOffset(std::string_view text, std::size_t offset) {
  TextPlace place;
  const std::size_t end = offset < text.size() ? offset : text.size();
  for (std::size_t i = 0; i < end; ++i) {
    const char byte = text[i];
    // In CR LF only the LF ends the line, so the pair counts once.
    const bool lineEnds = byte == '\n' || (byte == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'));
    if (lineEnds) {
      ++place.line;
      place.column = 1;
    } else if (byte != '\r' && (static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
      ++place.column;
    }
  }
  return place;
}

}  // namespace varlune
