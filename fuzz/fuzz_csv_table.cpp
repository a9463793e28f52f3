// Any bytes as a CSV table: the reader either gives a table whose records
// all have the header's number of fields, each with a place inside the
// text, or fails with a place and a message. It never crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cldf/csv_table.h"
#include "invariants.h"

namespace {

// The number of lines of the text, as the reader counts them.
std::uint32_t lineCount(std::string_view text) {
  std::uint32_t lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++lines;
    }
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varlune;
  using fuzzing::require;
  // The first byte picks the delimiter, as a dialect may: a comma or a tab.
  if (size == 0) return 0;
  const char delimiter = (data[0] & 1) != 0 ? '\t' : ',';
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  CsvTable table;
  DatasetError error;
  const std::uint32_t lines = lineCount(text);
  if (!parseCsvTable("t.csv", text, delimiter, table, &error)) {
    require(error.file == "t.csv", "a fault names its file");
    require(!error.message.empty(), "a fault says what is wrong");
    require(error.line >= 1 && error.line <= static_cast<long>(lines), "a fault's line is in the text");
    require(error.column >= 1, "a fault has a column");
    return 0;
  }
  require(!table.header.empty(), "a table has a header");
  require(table.cells.size() % table.header.size() == 0, "every record has the header's fields");
  require(table.cellPlaces.size() == table.cells.size(), "every field has a place");
  require(table.rowPlaces.size() == csvRowCount(table), "every record has a place");
  std::size_t bytesInFields = 0;
  for (const std::string& cell : table.cells) bytesInFields += cell.size();
  require(bytesInFields <= text.size(), "fields hold no more than the text");
  for (const CsvPlace& place : table.cellPlaces) {
    require(place.line >= 1 && place.line <= lines && place.column >= 1, "a field's place is in the text");
  }
  for (std::size_t row = 1; row < table.rowPlaces.size(); ++row) {
    require(table.rowPlaces[row - 1].line < table.rowPlaces[row].line, "records begin on later lines");
  }
  return 0;
}
