/*
 * Splits the text in one pass, with quoted telling whether tabs and line breaks are cell content
 * or separators.
 */
#include "support/tsv_text.h"

namespace varlune::testing {

std::vector<std::vector<std::string>> tsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;
  bool rowStarted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // A doubled quote inside a quoted cell stands for one quote character, so the second is
      // skipped: "a""b" reads as a"b.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
      continue;
    }
    rowStarted = true;
    if (c == '"' && cell.empty()) {
      quoted = true;
    } else if (c == '\t') {
      row.push_back(cell);
      cell.clear();
    } else if (c == '\n') {
      if (!cell.empty() && cell.back() == '\r') cell.pop_back();
      row.push_back(cell);
      rows.push_back(row);
      row.clear();
      cell.clear();
      rowStarted = false;
    } else {
      cell += c;
    }
  }
  // A last row without LF is still kept; after an LF rowStarted is false, so no empty row follows.
  if (rowStarted) {
    row.push_back(cell);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace varlune::testing
