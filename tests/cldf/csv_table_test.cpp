// The CSV reader: every way RFC 4180 lets a field be written, and each
// fault with the line and column where it stands.
#include "cldf/csv_table.h"

#include <gtest/gtest.h>

namespace varlune {
namespace {

// Collects the cells through csvCell, as many per row as the header has, so that a whole table
// compares with a nested list in one step. The header itself is left out, and a table with nothing
// else gives an empty list.
std::vector<std::vector<std::string>> rowsOf(const CsvTable& table) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t row = 0; row < csvRowCount(table); ++row) {
    auto& fields = rows.emplace_back();
    for (std::size_t column = 0; column < table.header.size(); ++column) {
      fields.push_back(csvCell(table, row, column));
    }
  }
  return rows;
}

struct GoodCase {
  const char* what;
  std::string text;
  std::vector<std::vector<std::string>> rows;
};

TEST(CsvTable, ReadsEveryWayAFieldMayBeWritten) {
  // Within quotes a doubled quote stands for one, so four quotes in a row are a field holding a
  // single quote, and line breaks stay as written, CR LF included. A line of commas is a record of
  // empty fields, while a blank line is none. The byte-order mark is a literal of its own because
  // a hex escape would also take in the a that follows.
  const std::vector<GoodCase> cases = {
      {"plain, LF", "a,b\n1,2\n3,4\n", {{"1", "2"}, {"3", "4"}}},
      {"CR LF", "a,b\r\n1,2\r\n3,4\r\n", {{"1", "2"}, {"3", "4"}}},
      {"lone CR", "a,b\r1,2\r", {{"1", "2"}}},
      {"no line end at the end", "a,b\n1,2", {{"1", "2"}}},
      {"byte-order mark", "\xEF\xBB\xBF" "a,b\n1,2\n", {{"1", "2"}}},
      {"quoted comma", "a,b\n\"x, y\",2\n", {{"x, y", "2"}}},
      {"doubled quotes", "a,b\n\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\""}}},
      {"line break inside", "a,b\n\"one\ntwo\",\"three\r\nfour\"\n", {{"one\ntwo", "three\r\nfour"}}},
      {"empty fields", "a,b,c\n,,\n\"\",x,\n", {{"", "", ""}, {"", "x", ""}}},
      {"blank lines hold no record", "a,b\n\n1,2\r\n\r\n\n3,4\n\n", {{"1", "2"}, {"3", "4"}}},
      {"UTF-8 letters", "a\nʔáy/ai\n", {{"ʔáy/ai"}}},
      {"header only", "a,b\n", {}},
  };
  for (const GoodCase& item : cases) {
    CsvTable table;
    DatasetError error;
    // Stops at the first failure, since the rows are worth comparing only after a successful
    // parse.
    ASSERT_TRUE(parseCsvTable("t.csv", item.text, ',', table, &error))
        << item.what << ": " << describeDatasetError(error);
    EXPECT_EQ(rowsOf(table), item.rows) << item.what;
  }
}

TEST(CsvTable, HeaderOtherDelimiterAndPlaces) {
  CsvTable table;
  ASSERT_TRUE(parseCsvTable("t.tsv", "ID\tForm\nx\t\"a\nb\"\ny\tcé\n", '\t', table, nullptr));
  EXPECT_EQ(table.header, (std::vector<std::string>{"ID", "Form"}));
  ASSERT_EQ(csvRowCount(table), 2u);
  // The second record begins on line 4, since the first holds a line break.
  EXPECT_EQ(table.rowPlaces[1].line, 4u);
  // Row and column arguments count from 0, the places returned from 1: in the record of y and cé,
  // the second field begins behind y and the tab, at column 3.
  EXPECT_EQ(csvCellPlace(table, 1, 1).column, 3u);
  EXPECT_EQ(csvCell(table, 1, 1), "cé");
}

struct BadCase {
  const char* what;
  std::string text;
  long line;
  long column;
  const char* message;
};

TEST(CsvTable, EachFaultNamesItsPlace) {
  // A fault is placed where it begins: an unterminated quote at its opening quote, a surplus field
  // at that field, a record with too few fields at its first line even if it runs on to the next.
  // Columns count letters and not bytes: in the żółw record the stray mark is the ninth letter,
  // though three two-byte letters put it at byte 12.
  const std::vector<BadCase> cases = {
      {"unterminated quote", "a,b\n1,\"open\n\n", 2, 3, "unterminated quote"},
      {"text after a closing quote", "a,b\n\"x\"y,2\n", 2, 4, "after the closing quote"},
      {"quote in a plain field", "a,b\nx\"y,2\n", 2, 2, "a quote inside a field"},
      {"too many fields", "a,b\n1,2\n1,2,3\n", 3, 5, "the record has 3 fields, the header 2"},
      {"too few fields", "a,b\r\n1,2\r\n\"x\ny\"\r\n", 3, 1, "the record has 1 fields, the header 2"},
      {"columns count letters", "a,b\nżółw,\"x\"!\n", 2, 9, "after the closing quote"},
      {"no UTF-8", "a,b\nok,\xC3(\n", 2, 4, "not valid UTF-8"},
      {"empty file", "", 1, 1, "no header row"},
      {"only a mark and blank lines", "\xEF\xBB\xBF\r\n\r\n", 3, 1, "no header row"},
  };
  for (const BadCase& item : cases) {
    CsvTable table;
    DatasetError error;
    ASSERT_FALSE(parseCsvTable("forms.csv", item.text, ',', table, &error)) << item.what;
    EXPECT_EQ(error.file, "forms.csv") << item.what;
    EXPECT_EQ(error.line, item.line) << item.what;
    EXPECT_EQ(error.column, item.column) << item.what;
    // Looks for a part of the message, so the wording around it may change without breaking the
    // case.
    EXPECT_NE(error.message.find(item.message), std::string::npos) << item.what << ": " << error.message;
  }
}

TEST(CsvTable, ErrorReadsAsFileLineColumn) {
  EXPECT_EQ(describeDatasetError({"forms.csv", 12, 5, "", "unterminated quote"}),
            "forms.csv:12:5: unterminated quote");
  // Line and column 0 mean that there is no text position; the JSON path is printed in their
  // place.
  EXPECT_EQ(describeDatasetError({"m.json", 0, 0, "/tables/0/url", "expected a string"}),
            "m.json: at /tables/0/url: expected a string");
}

}  // namespace
}  // namespace varlune
