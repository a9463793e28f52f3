/*
 * Loads a dataset in two stages: the metadata and table files are found and read as texts, then
 * the texts are parsed and joined into records. The first stage reports failure by returning
 * false; the second throws from inside the row readers and turns the fault into the same error
 * form at one catch. Rows are joined through maps from ID to position, so languages and concepts
 * are read before forms, forms before cognate judgements, and the index of forms by language is
 * built last. Without metadata a default description is used, under which tables other than the
 * forms may be absent.
 */
#include "cldf/dataset.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "cldf/csv_table.h"
#include "console/whole_files.h"

namespace varlune {

namespace {

namespace fs = std::filesystem;

// A fault while building, thrown within this file only and returned as a
// DatasetError at its edge.
struct BuildFault {
  DatasetError error;
};

[[noreturn]] void fault(DatasetError error) { throw BuildFault{std::move(error)}; }

[[noreturn]] void faultAtCell(const TableText& file, CsvPlace place, std::string message) {
  fault(DatasetError{file.fileName, static_cast<long>(place.line),
                     static_cast<long>(place.column), "", std::move(message)});
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A table parsed, with the header position of each column it is read by.
struct ReadTable {
  // Both pointers look into the DatasetTexts given to parseTable, which must outlive this table.
  const TableText* file = nullptr;
  const TableDescription* description = nullptr;
  std::string metadataFile;  // empty without metadata
  CsvTable csv;
};

ReadTable parseTable(const TableText& file, const TableDescription& description,
                     const DatasetTexts& texts) {
  ReadTable table{&file, &description, texts.description.metadataFile, {}};
  DatasetError error;
  // The parser reports by return value; from here on a fault travels as an exception, so the row
  // readers need no check after each call.
  if (!parseCsvTable(file.fileName, file.text, description.delimiter, table.csv, &error)) {
    fault(std::move(error));
  }
  return table;
}

std::optional<std::size_t> headerPosition(const CsvTable& csv, std::string_view name) {
  for (std::size_t i = 0; i < csv.header.size(); ++i) {
    if (csv.header[i] == name) return i;
  }
  return std::nullopt;
}

// The header cell a described column stands under: its name, one of its
// titles, or, when the header has exactly the described columns, its place.
std::optional<std::size_t> columnPosition(const ReadTable& table, const ColumnDescription& column) {
  if (auto byName = headerPosition(table.csv, column.name)) return byName;
  for (const std::string& title : column.titles) {
    if (auto byTitle = headerPosition(table.csv, title)) return byTitle;
  }
  const auto& described = table.description->columns;
  if (described.size() != table.csv.header.size()) return std::nullopt;
  for (std::size_t i = 0; i < described.size(); ++i) {
    // Compares addresses, not contents: `column` has to be an element of the description's own
    // vector, since a copy would never match.
    if (&described[i] == &column) return i;
  }
  return std::nullopt;
}

std::string shownName(const ColumnDescription& column) {
  return column.name.empty() ? column.titles.front() : column.name;
}

std::optional<std::size_t> optionalColumn(const ReadTable& table, std::string_view property,
                                          std::string_view kind) {
  const ColumnDescription* column = columnWithProperty(*table.description, property);
  if (column == nullptr) return std::nullopt;
  std::optional<std::size_t> position = columnPosition(table, *column);
  // Without metadata the description is a default and says nothing certain about this file, so a
  // column it lists but the header lacks simply counts as absent. With metadata the same gap is a
  // fault, even for an optional column.
  if (!position && !table.metadataFile.empty()) {
    // Described but absent from the file: the metadata and the file disagree.
    fault(DatasetError{table.file->fileName, 1, 0, "",
                       "the header has no column " + inQuotes(shownName(*column)) + ", which the " +
                           std::string(kind) + " describes as its " + std::string(property) +
                           " column (" + column->jsonPath + ")"});
  }
  return position;
}

std::size_t requiredColumn(const ReadTable& table, std::string_view property,
                           std::string_view kind) {
  // Past this line with metadata, the property has no described column at all, since
  // optionalColumn already faults on one that is described but missing from the header. That is
  // why the last error below names the metadata file and its column list, not the table.
  if (auto position = optionalColumn(table, property, kind)) return *position;
  const ColumnDescription* column = columnWithProperty(*table.description, property);
  if (table.metadataFile.empty()) {
    fault(DatasetError{table.file->fileName, 1, 0, "",
                       "missing required column " + inQuotes(column != nullptr ? shownName(*column) : std::string(property)) +
                           " (the " + std::string(kind) + "'s " + std::string(property) + ")"});
  }
  fault(DatasetError{table.metadataFile, 0, 0,
                     table.description->jsonPath + "/tableSchema/columns",
                     "the " + std::string(kind) +
                         " has no column with the propertyUrl "
                         "http://cldf.clld.org/v1.0/terms.rdf#" + std::string(property)});
}

using IndexOfId = std::unordered_map<std::string, std::uint32_t>;

// Adds an ID; a second row with the same ID is a fault.
void addUniqueId(IndexOfId& index, const std::string& id, std::uint32_t position,
                 const ReadTable& table, std::size_t row, std::size_t column,
                 std::string_view what) {
  const CsvPlace place = csvCellPlace(table.csv, row, column);
  if (id.empty()) faultAtCell(*table.file, place, std::string(what) + " with an empty ID");
  // emplace leaves an existing entry alone and returns false in `second`, which is how a repeated
  // ID shows.
  if (!index.emplace(id, position).second) {
    faultAtCell(*table.file, place, "a second " + std::string(what) + " with the ID " + inQuotes(id));
  }
}

void readLanguages(const DatasetTexts& texts, Dataset& dataset, IndexOfId& index) {
  const ReadTable table = parseTable(texts.languages, texts.description.languages, texts);
  const std::size_t id = requiredColumn(table, "id", "LanguageTable");
  const auto name = optionalColumn(table, "name", "LanguageTable");
  const auto glottocode = optionalColumn(table, "glottocode", "LanguageTable");
  for (std::size_t row = 0; row < csvRowCount(table.csv); ++row) {
    Language language;
    language.id = csvCell(table.csv, row, id);
    if (name) language.name = csvCell(table.csv, row, *name);
    if (glottocode) language.glottocode = csvCell(table.csv, row, *glottocode);
    // The size before push_back is the index this record is about to get: the first row maps to 0.
    // Pushing first would leave each ID pointing one place too far.
    addUniqueId(index, language.id, static_cast<std::uint32_t>(dataset.languages.size()), table,
                row, id, "language");
    dataset.languages.push_back(std::move(language));
  }
}

void readConcepts(const DatasetTexts& texts, Dataset& dataset, IndexOfId& index) {
  const ReadTable table = parseTable(texts.concepts, texts.description.concepts, texts);
  const std::size_t id = requiredColumn(table, "id", "ParameterTable");
  const auto name = optionalColumn(table, "name", "ParameterTable");
  for (std::size_t row = 0; row < csvRowCount(table.csv); ++row) {
    Concept record;
    record.id = csvCell(table.csv, row, id);
    if (name) record.name = csvCell(table.csv, row, *name);
    // The ID is checked and mapped before the record is moved into the vector, because the move
    // leaves the local ID with no value to rely on.
    addUniqueId(index, record.id, static_cast<std::uint32_t>(dataset.concepts.size()), table,
                row, id, "concept");
    dataset.concepts.push_back(std::move(record));
  }
}

// The index a form's reference points to. Without the table that lists them,
// the first form that names one adds it.
template <typename Record>
std::uint32_t referencedIndex(const ReadTable& table, std::size_t row, std::size_t column,
                              bool listed, IndexOfId& index, std::vector<Record>& records,
                              std::string_view what, const std::string& listFile) {
  const std::string& reference = csvCell(table.csv, row, column);
  const CsvPlace place = csvCellPlace(table.csv, row, column);
  if (reference.empty()) {
    faultAtCell(*table.file, place, "a form without a " + std::string(what) + ": the " +
                                        inQuotes(table.csv.header[column]) + " field is empty");
  }
  if (auto found = index.find(reference); found != index.end()) return found->second;
  if (listed) {
    faultAtCell(*table.file, place, "unknown " + std::string(what) + " " + inQuotes(reference) +
                                        ": " + listFile + " does not list it");
  }
  // With an empty index, forms naming deu, fra, deu get 0, 1, 0. The added record is given its ID
  // and nothing else, so its name is not filled in.
  const auto added = static_cast<std::uint32_t>(records.size());
  index.emplace(reference, added);
  Record record;
  record.id = reference;
  records.push_back(std::move(record));
  return added;
}

std::vector<std::string> splitList(const std::string& text, const std::string& separator) {
  std::vector<std::string> items;
  // Binds to a temporary string in either case, whose life the reference extends to the end of the
  // function.
  const std::string& by = separator.empty() ? std::string(" ") : separator;
  std::size_t start = 0;
  // The separator is at least one character long, so each round moves on. At the last item `end`
  // is the text's size, and the step past it ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find(by, start);
    if (end == std::string::npos) end = text.size();
    // Empty items are dropped: with a space as separator, "t  a " gives t and a, and an empty text
    // gives no items.
    if (end > start) items.push_back(text.substr(start, end - start));
    start = end + by.size();
  }
  return items;
}

// Borrowings have no CLDF property: lexibank datasets mark them in a boolean
// column named "Loan", which the metadata may describe or not.
std::optional<std::size_t> loanColumn(const ReadTable& table) {
  for (const ColumnDescription& column : table.description->columns) {
    // A described column may also be found by title or by place. If it is not in the file the
    // result is empty, without the fault optionalColumn can raise.
    if (column.name == "Loan") return columnPosition(table, column);
  }
  return headerPosition(table.csv, "Loan");
}

// A CSVW boolean: "true" or "1" (and "yes"), in any case.
bool isTrue(std::string_view cell) {
  std::string lower;
  // The cast matters: tolower is undefined for most negative values, which bytes above 0x7F have
  // where char is signed.
  for (char c : cell) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "true" || lower == "1" || lower == "yes";
}

void readForms(const DatasetTexts& texts, Dataset& dataset, IndexOfId& languages,
               IndexOfId& concepts, IndexOfId& formIds) {
  const ReadTable table = parseTable(texts.forms, texts.description.forms, texts);
  const std::size_t id = requiredColumn(table, "id", "FormTable");
  const std::size_t language = requiredColumn(table, "languageReference", "FormTable");
  const std::size_t conceptIndex = requiredColumn(table, "parameterReference", "FormTable");
  const std::size_t form = requiredColumn(table, "form", "FormTable");
  const auto value = optionalColumn(table, "value", "FormTable");
  const auto segments = optionalColumn(table, "segments", "FormTable");
  const ColumnDescription* segmentsColumn = columnWithProperty(texts.description.forms, "segments");
  // These flags tell that the column exists, not that a row fills it.
  dataset.hasValues = value.has_value();
  dataset.hasSegments = segments.has_value();
  const auto loan = loanColumn(table);
  dataset.hasLoans = loan.has_value();
  const std::size_t rows = csvRowCount(table.csv);
  dataset.forms.reserve(rows);
  for (std::size_t row = 0; row < rows; ++row) {
    Form record;
    record.id = csvCell(table.csv, row, id);
    // Each row adds one form or ends the build with a fault, so the row number is also the form's
    // index in dataset.forms.
    addUniqueId(formIds, record.id, static_cast<std::uint32_t>(row), table, row, id, "form");
    record.language = referencedIndex(table, row, language, texts.description.languages.present,
                                      languages, dataset.languages, "language",
                                      texts.languages.fileName);
    record.conceptIndex = referencedIndex(table, row, conceptIndex, texts.description.concepts.present,
                                     concepts, dataset.concepts, "concept",
                                     texts.concepts.fileName);
    record.form = csvCell(table.csv, row, form);
    if (value) record.value = csvCell(table.csv, row, *value);
    if (segments) {
      // segmentsColumn is not null here: `segments` has a value only if the same lookup found a
      // described column.
      record.segments = splitList(csvCell(table.csv, row, *segments), segmentsColumn->separator);
    }
    if (loan) record.loan = isTrue(csvCell(table.csv, row, *loan));
    dataset.forms.push_back(std::move(record));
  }
}

void readCognates(const DatasetTexts& texts, Dataset& dataset, const IndexOfId& formIds) {
  const ReadTable table = parseTable(texts.cognates, texts.description.cognates, texts);
  const std::size_t form = requiredColumn(table, "formReference", "CognateTable");
  const std::size_t set = requiredColumn(table, "cognatesetReference", "CognateTable");
  for (std::size_t row = 0; row < csvRowCount(table.csv); ++row) {
    const std::string& reference = csvCell(table.csv, row, form);
    const CsvPlace place = csvCellPlace(table.csv, row, form);
    if (reference.empty()) faultAtCell(*table.file, place, "a cognate judgement without a form");
    // The form is checked before the set, so a row naming an unknown form is a fault even when its
    // set is empty. The position found can index dataset.forms directly because readForms filled
    // the map with those positions.
    auto found = formIds.find(reference);
    if (found == formIds.end()) {
      faultAtCell(*table.file, place, "unknown form " + inQuotes(reference) + ": " +
                                          texts.forms.fileName + " has no form of that ID");
    }
    // A row without a set judges nothing.
    const std::string& setId = csvCell(table.csv, row, set);
    // A form collects its sets in row order, and one listed twice is kept twice.
    if (!setId.empty()) dataset.forms[found->second].cognateSets.push_back(setId);
  }
}

void indexFormsByLanguage(Dataset& dataset) {
  // Sized by the languages, so this has to run after readForms, which may add some. A language
  // without forms gets an empty list; the others list their forms in file order.
  dataset.formsOfLanguage.assign(dataset.languages.size(), {});
  for (std::size_t i = 0; i < dataset.forms.size(); ++i) {
    dataset.formsOfLanguage[dataset.forms[i].language].push_back(static_cast<std::uint32_t>(i));
  }
}

// A dataset without a title is known by its folder; a folder called "cldf"
// by the one that holds it, as datasets are published.
std::string titleFromFolder(const std::string& folder) {
  fs::path path = fs::path(folder).lexically_normal();
  // A trailing slash leaves the path without a file name: data/words/cldf/ becomes data/words/cldf
  // here and data/words on the next line, which gives the title words.
  if (!path.has_filename()) path = path.parent_path();
  if (path.filename() == "cldf" && path.has_parent_path()) path = path.parent_path();
  std::string name = path.filename().string();
  return name.empty() || name == "." ? "CLDF dataset" : name;
}

// Takes a failure to query the path as a no: this overload of the library call reports through the
// error code instead of throwing.
bool isRegularFile(const fs::path& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

bool isDirectory(const fs::path& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

std::vector<fs::path> metadataFilesIn(const fs::path& folder) {
  std::vector<fs::path> found;
  // A file of this exact name is taken alone, so other *-metadata.json files beside it do not make
  // the folder ambiguous.
  if (isRegularFile(folder / "cldf-metadata.json")) return {folder / "cldf-metadata.json"};
  std::error_code error;
  // A folder that cannot be listed ends the loop instead of throwing, and what was found so far is
  // returned.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.ends_with("-metadata.json") && isRegularFile(entry->path())) found.push_back(entry->path());
  }
  // Directory order is unspecified; sorting gives the names in readFolder's error a fixed order.
  std::sort(found.begin(), found.end());
  return found;
}

bool readTableText(const std::string& folder, TableDescription& table, bool mayBeAbsent,
                   TableText& text, DatasetError* error) {
  if (!table.present) return true;
  text.fileName = (fs::path(folder) / table.url).string();
  if (table.url.find("://") != std::string::npos) {
    if (error != nullptr) {
      *error = DatasetError{text.fileName, 0, 0, table.jsonPath + "/url",
                            "only tables in local files are read, not " + inQuotes(table.url)};
    }
    return false;
  }
  if (mayBeAbsent && !fs::exists(fs::path(text.fileName))) {
    // With `present` false buildDataset skips the table, and for languages and concepts readForms
    // then takes the IDs from the forms themselves. The cleared name keeps the file out of the
    // dataset's file list.
    table.present = false;
    text.fileName.clear();
    return true;
  }
  std::string reason;
  if (!readWholeFile(text.fileName, text.text, &reason)) {
    if (error != nullptr) *error = DatasetError{text.fileName, 0, 0, table.jsonPath.empty() ? "" : table.jsonPath + "/url", reason};
    return false;
  }
  return true;
}

bool readAllTableTexts(DatasetTexts& texts, bool defaults, DatasetError* error) {
  DatasetDescription& description = texts.description;
  // Stops at the first table that fails. The forms table may not be absent in either case; the
  // others may, but only under the default description.
  return readTableText(texts.folder, description.forms, false, texts.forms, error) &&
         readTableText(texts.folder, description.languages, defaults, texts.languages, error) &&
         readTableText(texts.folder, description.concepts, defaults, texts.concepts, error) &&
         readTableText(texts.folder, description.cognates, defaults, texts.cognates, error);
}

bool readMetadataAndTables(const fs::path& metadata, DatasetTexts& texts, DatasetError* error) {
  std::string text;
  std::string reason;
  if (!readWholeFile(metadata.string(), text, &reason)) {
    if (error != nullptr) *error = DatasetError{metadata.string(), 0, 0, "", reason};
    return false;
  }
  texts.folder = metadata.parent_path().string();
  // A bare file name has no parent path; the tables are then looked up in the current directory.
  if (texts.folder.empty()) texts.folder = ".";
  if (!parseDatasetMetadata(metadata.string(), text, texts.description, error)) return false;
  texts.metadataText = std::move(text);
  return readAllTableTexts(texts, false, error);
}

bool readWithoutMetadata(const fs::path& formsFile, DatasetTexts& texts, DatasetError* error) {
  texts.folder = formsFile.parent_path().string();
  if (texts.folder.empty()) texts.folder = ".";
  texts.description = defaultDatasetDescription();
  // The given file is read as the forms table whatever its name, while the other tables keep the
  // file names of the default description.
  texts.description.forms.url = formsFile.filename().string();
  return readAllTableTexts(texts, true, error);
}

bool failFinding(const std::string& path, std::string message, DatasetError* error) {
  if (error != nullptr) *error = DatasetError{path, 0, 0, "", std::move(message)};
  return false;
}

// Tries in turn a single metadata file, forms.csv, and the subfolder cldf. Several metadata files
// end the search even if forms.csv is there. The call for the subfolder passes mayDescend as
// false, so cldf/cldf is not searched.
bool readFolder(const fs::path& folder, DatasetTexts& texts, bool mayDescend, DatasetError* error) {
  const std::vector<fs::path> metadata = metadataFilesIn(folder);
  if (metadata.size() == 1) return readMetadataAndTables(metadata.front(), texts, error);
  if (metadata.size() > 1) {
    std::string names;
    for (const fs::path& file : metadata) names += (names.empty() ? "" : ", ") + file.filename().string();
    return failFinding(folder.string(), "several metadata files (" + names + "): name the one to read", error);
  }
  if (isRegularFile(folder / "forms.csv")) return readWithoutMetadata(folder / "forms.csv", texts, error);
  if (mayDescend && isDirectory(folder / "cldf")) return readFolder(folder / "cldf", texts, false, error);
  return failFinding(folder.string(),
                     "no dataset here: no metadata file (*-metadata.json) and no forms.csv", error);
}

}  // namespace

bool readDatasetTexts(const std::string& path, DatasetTexts& texts, DatasetError* error) {
  texts = DatasetTexts{};
  const fs::path given(path);
  if (isDirectory(given)) return readFolder(given, texts, true, error);
  if (!isRegularFile(given)) return failFinding(path, "no such file or folder", error);
  if (given.extension() == ".json") return readMetadataAndTables(given, texts, error);
  // Any regular file without the extension .json ends up here as a forms table.
  return readWithoutMetadata(given, texts, error);
}

bool buildDataset(const DatasetTexts& texts, Dataset& dataset, DatasetError* error) {
  dataset = Dataset{};
  dataset.folder = texts.folder;
  dataset.title = texts.description.title.empty() ? titleFromFolder(texts.folder)
                                                  : texts.description.title;
  dataset.formsFile = texts.forms.fileName;
  for (const std::string* file : {&texts.description.metadataFile, &texts.forms.fileName,
                                  &texts.languages.fileName, &texts.concepts.fileName,
                                  &texts.cognates.fileName})
    if (!file->empty()) dataset.files.push_back(*file);
  dataset.hasConceptTable = texts.description.concepts.present;
  dataset.hasCognateTable = texts.description.cognates.present;
  try {
    IndexOfId languages;
    IndexOfId concepts;
    IndexOfId formIds;
    if (texts.description.languages.present) readLanguages(texts, dataset, languages);
    if (texts.description.concepts.present) readConcepts(texts, dataset, concepts);
    readForms(texts, dataset, languages, concepts, formIds);
    if (texts.description.cognates.present) readCognates(texts, dataset, formIds);
    indexFormsByLanguage(dataset);
    return true;
  } catch (const BuildFault& problem) {
    if (error != nullptr) *error = problem.error;
    // Drops the records read before the fault, so the caller gets an empty dataset and not a
    // partial one. Other exceptions, such as running out of memory, are not caught here.
    dataset = Dataset{};
    return false;
  }
}

bool readDataset(const std::string& path, Dataset& dataset, DatasetError* error) {
  DatasetTexts texts;
  // Building starts only if the texts were read. When reading fails `dataset` keeps what it held
  // before; when building fails it is empty.
  return readDatasetTexts(path, texts, error) && buildDataset(texts, dataset, error);
}

}  // namespace varlune
