/*
 * Writes table cells, adding quotes only where the text needs them.
 */
#include "tools/common/tsv_cell.h"

namespace varlune {

void appendTsvCell(std::string& out, std::string_view text) {
  if (text.find_first_of("\t\n\r\"") == std::string_view::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    // The extra quote goes before the original: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string tsvCell(std::string_view text) {
  std::string cell;
  appendTsvCell(cell, text);
  return cell;
}

}  // namespace varlune
