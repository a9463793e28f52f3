/*
 * Turns the JSON text of a dataset's metadata into a DatasetDescription, or builds one from fixed
 * default names. parseDatasetMetadata checks the encoding, parses the text and hands the root to
 * readTableGroup, which goes down through tables, dialects and columns and fills the description
 * as it goes. The JSON path is passed down with the values, so that whichever helper meets a bad
 * part can name its place. Helpers report by throwing MetadataFault, and parseDatasetMetadata
 * turns that, like the parser's own exceptions, into a DatasetError and a false result.
 */
#include "cldf/dataset_description.h"

#include <nlohmann/json.hpp>

#include "cldf/text_place.h"
#include "text/letters_text.h"

namespace varlune {

namespace {

using Json = nlohmann::json;

// A fault in the metadata, thrown within this file only and returned as a
// DatasetError at its edge.
struct MetadataFault {
  std::string jsonPath;
  std::string message;
};

// Never returns, so callers may use a checked value right after the call. The root's path is the
// empty string and is given as "/", since describeDatasetError leaves out an empty path.
[[noreturn]] void fault(const std::string& path, std::string message) {
  throw MetadataFault{path.empty() ? "/" : path, std::move(message)};
}

std::string memberPath(const std::string& path, std::string_view key) {
  return path + "/" + std::string(key);
}

std::string indexPath(const std::string& path, std::size_t index) {
  return path + "/" + std::to_string(index);
}

// A string member, or "" when the member is absent or null.
std::string optionalString(const Json& object, const std::string& path, std::string_view key) {
  auto member = object.find(key);
  if (member == object.end() || member->is_null()) return "";
  if (!member->is_string()) fault(memberPath(path, key), "expected a string");
  return member->get<std::string>();
}

// Treats null like an absent member, so callers test for nullptr alone. The pointer leads into the
// parsed document and holds only as long as that document does.
const Json* optionalMember(const Json& object, std::string_view key) {
  auto member = object.find(key);
  return member == object.end() || member->is_null() ? nullptr : &*member;
}

// The CLDF property of a propertyUrl: "http://cldf.clld.org/v1.0/terms.rdf#form"
// and "cldf:form" both give "form"; any other vocabulary gives "".
std::string cldfProperty(std::string_view url) {
  constexpr std::string_view compact = "cldf:";
  if (url.starts_with(compact)) return std::string(url.substr(compact.size()));
  const std::size_t hash = url.rfind('#');
  if (hash == std::string_view::npos) return "";
  if (!url.substr(0, hash).ends_with("terms.rdf")) return "";
  return std::string(url.substr(hash + 1));
}

// Looser than cldfProperty: the vocabulary before the hash is not checked, and a text without a
// hash comes back whole. So "cldf:FormTable", "terms.rdf#FormTable" and a bare "FormTable" all
// give "FormTable".
std::string termAfterHash(std::string_view url) {
  const std::size_t hash = url.rfind('#');
  if (url.starts_with("cldf:")) return std::string(url.substr(5));
  return hash == std::string_view::npos ? std::string(url) : std::string(url.substr(hash + 1));
}

// CSVW allows one string, an array or a map by language here, and all three become a flat list. An
// absent or null member gives an empty list, which readColumn accepts as long as the column has a
// name.
std::vector<std::string> columnTitles(const Json& column, const std::string& path) {
  const Json* titles = optionalMember(column, "titles");
  if (titles == nullptr) return {};
  if (titles->is_string()) return {titles->get<std::string>()};
  std::vector<std::string> result;
  if (titles->is_array()) {
    for (std::size_t i = 0; i < titles->size(); ++i) {
      if (!(*titles)[i].is_string()) fault(indexPath(memberPath(path, "titles"), i), "expected a string");
      result.push_back((*titles)[i].get<std::string>());
    }
  }
  // A map of titles by language names the column in each; any of them may
  // head the CSV column.
  if (titles->is_object()) {
    for (const auto& [language, title] : titles->items()) {
      if (title.is_string()) result.push_back(title.get<std::string>());
    }
  }
  return result;
}

ColumnDescription readColumn(const Json& column, const std::string& path) {
  if (!column.is_object()) fault(path, "expected an object describing a column");
  ColumnDescription description;
  description.jsonPath = path;
  description.name = optionalString(column, path, "name");
  description.titles = columnTitles(column, path);
  description.property = cldfProperty(optionalString(column, path, "propertyUrl"));
  description.separator = optionalString(column, path, "separator");
  // The name and the titles are what ties a column to a header cell, so one of them must be there.
  if (description.name.empty() && description.titles.empty()) {
    fault(path, "a column with neither a name nor titles");
  }
  return description;
}

// A column that is no object counts as not virtual, so it goes on to readColumn, which reports it
// with its path.
bool isVirtual(const Json& column) {
  const Json* flag = column.is_object() ? optionalMember(column, "virtual") : nullptr;
  return flag != nullptr && flag->is_boolean() && flag->get<bool>();
}

// A missing tableSchema is a fault, told at the table's own path as the schema has none; a schema
// without columns gives an empty list.
std::vector<ColumnDescription> readColumns(const Json& table, const std::string& path) {
  const Json* schema = optionalMember(table, "tableSchema");
  const std::string schemaPath = memberPath(path, "tableSchema");
  if (schema == nullptr) fault(path, "the table has no tableSchema");
  if (!schema->is_object()) fault(schemaPath, "expected an object (a schema in a file of its own is not read)");
  const Json* columns = optionalMember(*schema, "columns");
  const std::string columnsPath = memberPath(schemaPath, "columns");
  if (columns == nullptr) return {};
  if (!columns->is_array()) fault(columnsPath, "expected an array of columns");
  std::vector<ColumnDescription> result;
  for (std::size_t i = 0; i < columns->size(); ++i) {
    // Virtual columns have no cell in the CSV file. The index still counts them, so the path
    // matches the metadata: with a virtual column at 1, the column at 2 is stored second but keeps
    // the path ".../columns/2".
    if (isVirtual((*columns)[i])) continue;
    result.push_back(readColumn((*columns)[i], indexPath(columnsPath, i)));
  }
  return result;
}

// The field delimiter of a dialect: one character, a comma unless it says.
char readDelimiter(const Json& owner, const std::string& path, char inherited) {
  const Json* dialect = optionalMember(owner, "dialect");
  if (dialect == nullptr) return inherited;
  const std::string dialectPath = memberPath(path, "dialect");
  if (!dialect->is_object()) fault(dialectPath, "expected an object");
  if (const Json* header = optionalMember(*dialect, "header");
      header != nullptr && header->is_boolean() && !header->get<bool>()) {
    fault(memberPath(dialectPath, "header"), "tables without a header row are not read");
  }
  const std::string delimiter = optionalString(*dialect, dialectPath, "delimiter");
  if (delimiter.empty()) return inherited;
  // The size is in bytes, so a character that takes several bytes in UTF-8 is refused too. A quote
  // or line end could not be told from the CSV's own quoting and row ends.
  if (delimiter.size() != 1 || delimiter == "\"" || delimiter == "\n" || delimiter == "\r") {
    fault(memberPath(dialectPath, "delimiter"), "the delimiter must be one character other than a quote or a line end");
  }
  return delimiter[0];
}

// The result points into the description, so readTable fills the right member in place. The kind
// must match exactly, case included.
TableDescription* tableOfKind(DatasetDescription& description, std::string_view kind) {
  if (kind == "FormTable") return &description.forms;
  if (kind == "LanguageTable") return &description.languages;
  if (kind == "ParameterTable") return &description.concepts;
  if (kind == "CognateTable") return &description.cognates;
  return nullptr;
}

// A table of another kind is left before its url, dialect and columns are looked at, so gaps in
// those cause no fault.
void readTable(const Json& table, const std::string& path, char delimiter,
               DatasetDescription& description) {
  if (!table.is_object()) fault(path, "expected an object describing a table");
  TableDescription* slot =
      tableOfKind(description, termAfterHash(optionalString(table, path, "dc:conformsTo")));
  if (slot == nullptr) return;  // a table this tool does not read
  // Relies on present being false for every kind at the start, and on jsonPath having been stored
  // by the first table of this kind.
  if (slot->present) fault(path, "a second " + termAfterHash(optionalString(table, path, "dc:conformsTo")) + " (the first is at " + slot->jsonPath + ")");
  slot->present = true;
  slot->jsonPath = path;
  slot->url = optionalString(table, path, "url");
  if (slot->url.empty()) fault(path, "the table has no url");
  slot->delimiter = readDelimiter(table, path, delimiter);
  slot->columns = readColumns(table, path);
}

void readTableGroup(const Json& root, DatasetDescription& description) {
  if (!root.is_object()) fault("", "expected an object (a CSVW table group)");
  const std::string conformsTo = optionalString(root, "", "dc:conformsTo");
  if (termAfterHash(conformsTo) != "Wordlist") {
    fault("/dc:conformsTo", conformsTo.empty()
                                ? "missing: this is not described as a CLDF Wordlist"
                                : "\"" + conformsTo + "\" is not a CLDF Wordlist");
  }
  if (const Json* title = optionalMember(root, "dc:title"); title != nullptr && title->is_string()) {
    description.title = title->get<std::string>();
  }
  // Read before the tables, since each of them takes this as its default.
  const char delimiter = readDelimiter(root, "", ',');
  const Json* tables = optionalMember(root, "tables");
  if (tables == nullptr) fault("", "the table group has no tables");
  if (!tables->is_array()) fault("/tables", "expected an array of tables");
  for (std::size_t i = 0; i < tables->size(); ++i) {
    readTable((*tables)[i], indexPath("/tables", i), delimiter, description);
  }
  if (!description.forms.present) fault("/tables", "the dataset has no FormTable");
}

// nlohmann's message without its "[json.exception...]" lead, nor the
// "parse error at ...: " that gives the place, which is told apart.
std::string syntaxMessage(const std::string& what) {
  std::string message = what;
  if (message.starts_with("[json.exception.")) {
    const std::size_t close = message.find("] ");
    if (close != std::string::npos) message.erase(0, close + 2);
  }
  if (message.starts_with("parse error")) {
    const std::size_t colon = message.find(": ");
    if (colon != std::string::npos) message.erase(0, colon + 2);
  }
  return message;
}

// What a parser message quotes: "number overflow parsing '1e880'" gives 1e880.
std::string quotedLiteral(const std::string& message) {
  const std::size_t open = message.find('\'');
  const std::size_t close = message.rfind('\'');
  // Without a quoted part, or with nothing between the quotes, the whole message comes back. In
  // the example above the quotes stand at 24 and 30, so 5 characters are taken from 25.
  if (open == std::string::npos || close <= open + 1) return message;
  return message.substr(open + 1, close - open - 1);
}

// The values are given in the order ColumnDescription declares its members. Name, property and
// separator are all strings, so a change of that order would still compile and mix them up.
ColumnDescription defaultColumn(std::string name, std::string property,
                                std::string separator = "") {
  return ColumnDescription{std::move(name), {}, std::move(property), std::move(separator), ""};
}

TableDescription defaultTable(std::string url, std::vector<ColumnDescription> columns) {
  TableDescription table;
  table.present = true;
  table.url = std::move(url);
  table.columns = std::move(columns);
  return table;
}

}  // namespace

bool parseDatasetMetadata(std::string_view fileName, std::string_view text,
                          DatasetDescription& description, DatasetError* error) {
  // Clears what an earlier call left; a table still marked present would be reported as a second
  // one. After a failure the description may be partly filled, so use it only when the result is
  // true.
  description = DatasetDescription{};
  description.metadataFile = std::string(fileName);
  // JSON is UTF-8; a byte that is no UTF-8 is named where it stands, which
  // the JSON parser would only name at the end of its string.
  if (const std::size_t invalid = firstInvalidUtf8(text); invalid != std::string_view::npos) {
    // The error may be null for a caller that needs the result alone.
    if (error != nullptr) {
      const TextPlace place = placeOfOffset(text, invalid);
      *error = DatasetError{std::string(fileName), place.line, place.column, "",
                            "not valid JSON: the text is not valid UTF-8"};
    }
    return false;
  }
  // The handler for parse_error must stand before the one for Json::exception, its base class,
  // which would otherwise catch syntax errors as well and lose their byte position.
  try {
    const Json root = Json::parse(text);
    readTableGroup(root, description);
    return true;
  } catch (const Json::parse_error& syntax) {
    if (error != nullptr) {
      *error = DatasetError{std::string(fileName), 0, 0, "", "not valid JSON: " + syntaxMessage(syntax.what())};
      // The parser counts bytes from 1 and placeOfOffset takes an offset from 0, so byte 5 becomes
      // offset 4. Zero is kept as it is, because subtracting from it would wrap to a huge unsigned
      // number.
      const TextPlace place = placeOfOffset(text, syntax.byte > 0 ? syntax.byte - 1 : 0);
      error->line = place.line;
      error->column = place.column;
    }
  } catch (const Json::exception& other) {
    // A number too large for a double: the parser names the literal, not
    // its place, so the place is where that literal first stands.
    if (error != nullptr) {
      const std::string message = syntaxMessage(other.what());
      *error = DatasetError{std::string(fileName), 0, 0, "", "not valid JSON: " + message};
      const TextPlace place = placeOfOffset(text, text.find(quotedLiteral(message)));
      error->line = place.line;
      error->column = place.column;
    }
  } catch (const MetadataFault& problem) {
    if (error != nullptr) {
      *error = DatasetError{std::string(fileName), 0, 0, problem.jsonPath, problem.message};
    }
  }
  return false;
}

// Title, metadataFile and the JSON paths stay empty, and the delimiter stays a comma. Of these
// columns, Segments alone is list-valued, split at spaces.
DatasetDescription defaultDatasetDescription() {
  DatasetDescription description;
  description.forms = defaultTable(
      "forms.csv", {defaultColumn("ID", "id"), defaultColumn("Language_ID", "languageReference"),
                    defaultColumn("Parameter_ID", "parameterReference"),
                    defaultColumn("Form", "form"), defaultColumn("Segments", "segments", " "),
                    defaultColumn("Value", "value")});
  description.languages = defaultTable(
      "languages.csv", {defaultColumn("ID", "id"), defaultColumn("Name", "name"),
                        defaultColumn("Glottocode", "glottocode")});
  description.concepts = defaultTable(
      "parameters.csv", {defaultColumn("ID", "id"), defaultColumn("Name", "name")});
  description.cognates = defaultTable(
      "cognates.csv", {defaultColumn("ID", "id"), defaultColumn("Form_ID", "formReference"),
                       defaultColumn("Cognateset_ID", "cognatesetReference")});
  return description;
}

// The first match wins when several columns hold the property. The pointer leads into
// table.columns, so it must not outlive the table or a change to that list. An empty property
// would match the first column that has no CLDF property.
const ColumnDescription* columnWithProperty(const TableDescription& table,
                                            std::string_view property) {
  for (const ColumnDescription& column : table.columns) {
    if (column.property == property) return &column;
  }
  return nullptr;
}

}  // namespace varlune
