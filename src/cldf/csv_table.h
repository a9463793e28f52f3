// A CSV table as RFC 4180 writes it, in UTF-8: a header row, then records of
// as many fields; a field in double quotes may hold the delimiter, doubled
// quotes and line breaks. Records end with CR LF, LF or CR; a byte-order
// mark may lead; blank lines hold no record.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cldf/dataset_error.h"

namespace varlune {

// Where a field begins in its file: line and column (in characters) from 1.
struct CsvPlace {
  std::uint32_t line = 0;
  std::uint32_t column = 0;
};

struct CsvTable {
  std::vector<std::string> header;
  // Every record's fields, row after row: field c of row r is at
  // r * header.size() + c.
  std::vector<std::string> cells;
  std::vector<CsvPlace> cellPlaces;  // beside `cells`
  std::vector<CsvPlace> rowPlaces;   // where each record begins
};

std::size_t csvRowCount(const CsvTable& table);
// REQUIRES: row < csvRowCount(table), column < table.header.size().
const std::string& csvCell(const CsvTable& table, std::size_t row, std::size_t column);
CsvPlace csvCellPlace(const CsvTable& table, std::size_t row, std::size_t column);

// Parses the whole text of the file `fileName` (named in errors only).
// On a fault returns false with the error's file, line, column and message:
// text that is no UTF-8, an unterminated quote, text after a closing quote,
// a quote inside an unquoted field, a record with a wrong number of fields,
// no header.
bool parseCsvTable(std::string_view fileName, std::string_view text, char delimiter,
                   CsvTable& table, DatasetError* error);

}  // namespace varlune
