/*
 * Parses a CSV text in one forward pass into a header and flat lists of cells, cell places and
 * record places. One scan state is handed by reference from function to function, and it moves
 * through a single stepping function so that line and column stay true for error places. Validity
 * as UTF-8 is settled before the scan begins. The readers return false at the first fault, which
 * ends the parse and can leave the records read before it in the table.
 */
#include "cldf/csv_table.h"

#include "cldf/text_place.h"
#include "text/letters_text.h"
#include "text/lines.h"

namespace varlune {

namespace {


// Bytes 0x80 to 0xBF match. Of the two bytes of "ä", C3 and A4, only the second does, so the
// letter counts as one column.
bool isContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The scan of one text: position, and the line and column it stands on.
struct CsvScan {
  std::string_view text;
  std::size_t position = 0;
  std::uint32_t line = 1;
  std::uint32_t column = 1;
  char delimiter = ',';
};

bool atEnd(const CsvScan& scan) { return scan.position >= scan.text.size(); }
// REQUIRES: not atEnd(scan). There is no bounds check here, so callers test for the end first.
char current(const CsvScan& scan) { return scan.text[scan.position]; }
CsvPlace placeOf(const CsvScan& scan) { return {scan.line, scan.column}; }

// Steps over one byte, keeping the line and column true: a line ends at LF,
// or at a CR that no LF follows; a column counts letters, not bytes.
void advance(CsvScan& scan) {
  const char byte = current(scan);
  ++scan.position;
  // At CR LF the CR changes neither line nor column and the LF then ends the line, so the pair
  // counts as one line end.
  if (byte == '\n' || (byte == '\r' && (atEnd(scan) || current(scan) != '\n'))) {
    ++scan.line;
    scan.column = 1;
  } else if (byte != '\r' && !isContinuationByte(byte)) {
    ++scan.column;
  }
}

bool atRecordEnd(const CsvScan& scan) {
  return atEnd(scan) || current(scan) == '\n' || current(scan) == '\r';
}

void skipRecordEnd(CsvScan& scan) {
  if (!atEnd(scan) && current(scan) == '\r') advance(scan);
  if (!atEnd(scan) && current(scan) == '\n') advance(scan);
}

bool fail(DatasetError* error, std::string_view fileName, CsvPlace place,
          std::string message) {
  if (error != nullptr) {
    *error = DatasetError{std::string(fileName), static_cast<long>(place.line),
                          static_cast<long>(place.column), "", std::move(message)};
  }
  return false;
}

// The first byte that does not begin a valid UTF-8 character, found before
// any parsing so that the CSV scan may treat the text as characters.
bool checkUtf8(std::string_view fileName, std::string_view text, DatasetError* error) {
  const std::size_t invalid = firstInvalidUtf8(text);
  if (invalid == std::string_view::npos) return true;
  const TextPlace place = placeOfOffset(text, invalid);
  return fail(error, fileName,
              {static_cast<std::uint32_t>(place.line), static_cast<std::uint32_t>(place.column)},
              "the text is not valid UTF-8");
}

bool readQuotedField(std::string_view fileName, CsvScan& scan, std::string& field,
                     DatasetError* error) {
  // Kept for the unterminated case: by then the scan stands at the end of the text, perhaps far
  // from the quote that opened the field.
  const CsvPlace opening = placeOf(scan);
  advance(scan);
  for (;;) {
    if (atEnd(scan)) {
      return fail(error, fileName, opening, "unterminated quote: the field never closes");
    }
    const char byte = current(scan);
    advance(scan);
    // Delimiters and line breaks are plain content in here. Of two quotes in a row one is kept, so
    // "a""b" yields a"b; a quote followed by anything else closes the field.
    if (byte != '"') {
      field += byte;
    } else if (!atEnd(scan) && current(scan) == '"') {
      field += '"';
      advance(scan);
    } else {
      break;
    }
  }
  if (!atRecordEnd(scan) && current(scan) != scan.delimiter) {
    return fail(error, fileName, placeOf(scan),
                "text after the closing quote of a field");
  }
  return true;
}

bool readPlainField(std::string_view fileName, CsvScan& scan, std::string& field,
                    DatasetError* error) {
  while (!atRecordEnd(scan) && current(scan) != scan.delimiter) {
    if (current(scan) == '"') {
      return fail(error, fileName, placeOf(scan),
                  "a quote inside a field that does not begin with one");
    }
    field += current(scan);
    advance(scan);
  }
  return true;
}

// Reads one record's fields up to and past its end.
bool readRecord(std::string_view fileName, CsvScan& scan, std::vector<std::string>& fields,
                std::vector<CsvPlace>& places, DatasetError* error) {
  fields.clear();
  places.clear();
  for (;;) {
    places.push_back(placeOf(scan));
    // The field is added before anything is read, so a delimiter at the end of a record leaves an
    // empty last field: a,b, has three fields.
    std::string& field = fields.emplace_back();
    const bool read = !atEnd(scan) && current(scan) == '"'
                          ? readQuotedField(fileName, scan, field, error)
                          : readPlainField(fileName, scan, field, error);
    if (!read) return false;
    if (atRecordEnd(scan)) break;
    advance(scan);  // the delimiter
  }
  skipRecordEnd(scan);
  return true;
}

void skipBlankLines(CsvScan& scan) {
  while (!atEnd(scan) && (current(scan) == '\n' || current(scan) == '\r')) advance(scan);
}

}  // namespace

// The header check avoids a division by zero on a table that was never filled.
std::size_t csvRowCount(const CsvTable& table) {
  return table.header.empty() ? 0 : table.cells.size() / table.header.size();
}

const std::string& csvCell(const CsvTable& table, std::size_t row, std::size_t column) {
  return table.cells[row * table.header.size() + column];
}

CsvPlace csvCellPlace(const CsvTable& table, std::size_t row, std::size_t column) {
  return table.cellPlaces[row * table.header.size() + column];
}

bool parseCsvTable(std::string_view fileName, std::string_view text, char delimiter,
                   CsvTable& table, DatasetError* error) {
  table = CsvTable{};
  // Left in, the mark would become part of the first header name, and looking that column up by
  // name would fail.
  if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
  if (!checkUtf8(fileName, text, error)) return false;
  CsvScan scan{text, 0, 1, 1, delimiter};
  skipBlankLines(scan);
  if (atEnd(scan)) return fail(error, fileName, placeOf(scan), "no header row: the file is empty");
  std::vector<CsvPlace> places;
  if (!readRecord(fileName, scan, table.header, places, error)) return false;
  std::vector<std::string> fields;
  for (skipBlankLines(scan); !atEnd(scan); skipBlankLines(scan)) {
    const CsvPlace recordPlace = placeOf(scan);
    if (!readRecord(fileName, scan, fields, places, error)) return false;
    // Equal widths are what lets a cell be found by row * width + column. With a header of 3, a
    // record of 5 fields is reported at its fourth field, the first surplus one, and a record of 2
    // at its start.
    if (fields.size() != table.header.size()) {
      const CsvPlace place =
          fields.size() > table.header.size() ? places[table.header.size()] : recordPlace;
      return fail(error, fileName, place,
                  "the record has " + std::to_string(fields.size()) +
                      " fields, the header " + std::to_string(table.header.size()));
    }
    table.rowPlaces.push_back(recordPlace);
    for (std::string& field : fields) table.cells.push_back(std::move(field));
    table.cellPlaces.insert(table.cellPlaces.end(), places.begin(), places.end());
  }
  return true;
}

}  // namespace varlune
