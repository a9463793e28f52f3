// What a dataset says about itself: its title and, per table, the CSV file
// and its columns. From a metadata file (a CSVW table group, read with
// nlohmann-json), or the default names of a dataset that has none.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "cldf/dataset_error.h"

namespace varlune {

// One column: the header cell it stands under (its name, or one of its
// titles), the CLDF property it holds (what follows "terms.rdf#" in its
// propertyUrl: "form", "languageReference", ...; empty for any other), and
// the separator of a list-valued column (empty for a single value).
struct ColumnDescription {
  std::string name;
  std::vector<std::string> titles;
  std::string property;
  std::string separator;
  std::string jsonPath;  // of its description; empty without metadata
};

struct TableDescription {
  bool present = false;
  std::string url;       // the CSV file, relative to the dataset's folder
  std::string jsonPath;  // "/tables/0"; empty without metadata
  char delimiter = ',';
  std::vector<ColumnDescription> columns;
};

struct DatasetDescription {
  std::string title;         // dc:title; may be empty
  std::string metadataFile;  // as found; empty for a dataset without one
  TableDescription forms;
  TableDescription languages;
  TableDescription concepts;  // the ParameterTable
  TableDescription cognates;
};

// Reads a metadata file's text. Fails (error with the file and a JSON path)
// on text that is no JSON, a table group that is no Wordlist, a table
// without a url, a second table of one kind, no FormTable, or a part of the
// wrong type.
bool parseDatasetMetadata(std::string_view fileName, std::string_view text,
                          DatasetDescription& description, DatasetError* error);

// A dataset without metadata: forms.csv (ID, Language_ID, Parameter_ID,
// Form, Segments split at spaces, Value), languages.csv (ID, Name,
// Glottocode), parameters.csv (ID, Name), cognates.csv (ID, Form_ID,
// Cognateset_ID). Every table is present; the caller marks the files that
// do not exist as absent.
DatasetDescription defaultDatasetDescription();

// The column that holds the property, or nullptr.
const ColumnDescription* columnWithProperty(const TableDescription& table,
                                            std::string_view property);

}  // namespace varlune
