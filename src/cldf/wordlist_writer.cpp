/*
 * Assembles in memory the files of a wordlist with cognate tables added. wordlistWithCognates
 * first names and copies the tables that are present, then either trims the original metadata or
 * builds one from the CSV headers, and finally adds the two cognate tables and the metadata file.
 * The growing `files` list doubles as the record of names in use, so a name has to be settled
 * before its file is pushed. The pairs in `kept` carry each table's kind and written name from the
 * copying step to the descriptions, which keeps the metadata in step with the files.
 */
#include "cldf/wordlist_writer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include "cldf/csv_table.h"
#include "console/whole_files.h"

namespace varlune {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Table kinds and column properties are full URLs made by appending to this prefix; keptTables
// recognises tables by the same concatenation.
const std::string terms = "http://cldf.clld.org/v1.0/terms.rdf#";

// The name a copied table keeps: its url, unless that would lead out of
// the folder, when the usual name.
std::string safeTableName(const std::string& url, const std::string& usual) {
  const fs::path path(url);
  if (url.empty() || path.is_absolute()) return usual;
  // Tested before normalising, so even "a/../forms.csv", which stays inside the folder, gets the
  // usual name.
  for (const fs::path& part : path)
    if (part == "..") return usual;
  // Normalising gives one spelling for the file and its url: "./data//forms.csv" becomes
  // "data/forms.csv".
  return path.lexically_normal().generic_string();
}

// An empty `property` leaves propertyUrl out altogether, as for a header name that usualProperty
// does not know.
Json column(const std::string& name, const std::string& property) {
  Json described = {{"name", name}, {"datatype", "string"}};
  if (!property.empty()) described["propertyUrl"] = property;
  return described;
}

Json cldfColumn(const std::string& name, const std::string& term) { return column(name, terms + term); }

// The properties of the columns that a dataset without metadata names by
// the usual names.
std::string usualProperty(const std::string& name) {
  static const std::vector<std::pair<std::string, std::string>> usual = {
      {"ID", "id"},
      {"Language_ID", "languageReference"},
      {"Parameter_ID", "parameterReference"},
      {"Form", "form"},
      {"Value", "value"},
      {"Segments", "segments"},
      {"Comment", "comment"},
      {"Source", "source"},
      {"Name", "name"},
      {"Glottocode", "glottocode"},
      {"ISO639P3code", "iso639P3code"},
      {"Macroarea", "macroarea"},
      {"Latitude", "latitude"},
      {"Longitude", "longitude"},
      {"Concepticon_ID", "concepticonReference"},
      {"Description", "description"}};
  for (const auto& [known, property] : usual)
    if (known == name) return terms + property;
  return "";
}

// A table of a dataset without metadata, described from its header.
bool describedFromHeader(const TableText& file, const std::string& kind, const std::string& url,
                         Json& table, DatasetError* error) {
  CsvTable csv;
  // Only the header is used, but a table that fails to parse still stops the whole writing.
  if (!parseCsvTable(file.fileName, file.text, ',', csv, error)) return false;
  Json columns = Json::array();
  for (const std::string& name : csv.header) {
    Json described = column(name, usualProperty(name));
    // The separator tells a CSVW reader to split the cell into a list; without it "p a" would be
    // read as one string.
    if (name == "Segments" || name == "Source") described["separator"] = name == "Segments" ? " " : ";";
    columns.push_back(described);
  }
  table = {{"dc:conformsTo", terms + kind}, {"url", url}, {"tableSchema", {{"columns", columns}}}};
  return true;
}

// The foreign key needs the name the forms file is written under and the ID column's name in that
// table, which need not be "ID". "Form_ID" is this table's own column.
Json cognateTableDescription(const std::string& formsUrl, const std::string& formIdColumn) {
  Json alignment = cldfColumn("Alignment", "alignment");
  alignment["separator"] = " ";
  Json columns = Json::array({cldfColumn("ID", "id"), cldfColumn("Form_ID", "formReference"),
                              column("Form", "http://linguistics-ontology.org/gold/2010/FormUnit"),
                              cldfColumn("Cognateset_ID", "cognatesetReference"), alignment,
                              column("Cognate_Detection_Method", ""), column("Alignment_Method", "")});
  // A brace list holding a single string becomes a JSON array, so each columnReference here is a
  // list of one name.
  Json keys = Json::array(
      {{{"columnReference", {"Form_ID"}},
        {"reference", {{"resource", formsUrl}, {"columnReference", {formIdColumn}}}}},
       {{"columnReference", {"Cognateset_ID"}},
        {"reference", {{"resource", "cognatesets.csv"}, {"columnReference", {"ID"}}}}}});
  return {{"dc:conformsTo", terms + "CognateTable"},
          {"url", "cognates.csv"},
          {"tableSchema", {{"columns", columns}, {"foreignKeys", keys}, {"primaryKey", {"ID"}}}}};
}

Json cognatesetTableDescription() {
  return {{"dc:conformsTo", terms + "CognatesetTable"},
          {"url", "cognatesets.csv"},
          {"tableSchema",
           {{"columns", Json::array({cldfColumn("ID", "id"), cldfColumn("Description", "description")})},
            {"primaryKey", {"ID"}}}}};
}

std::string cognatesCsv(const CognateTables& tables) {
  // The header, the fields of each row and the columns in cognateTableDescription share one order;
  // a change to one needs the same change in the others.
  std::string csv = "ID,Form_ID,Form,Cognateset_ID,Alignment,Cognate_Detection_Method,Alignment_Method\r\n";
  for (const CognateRecord& row : tables.cognates) {
    // The row's ID is the form's ID with "-1" added, so "12" gives "12-1". These IDs are unique
    // only while each form has a single row.
    csv += csvField(row.formId + "-1") + ',' + csvField(row.formId) + ',' + csvField(row.form) + ',' +
           csvField(row.cognatesetId) + ',' + csvField(row.alignment) + ',' +
           csvField(tables.detectionMethod) + ',' + csvField(tables.alignmentMethod) + "\r\n";
  }
  return csv;
}

std::string cognatesetsCsv(const CognateTables& tables) {
  std::string csv = "ID,Description\r\n";
  for (const CognatesetRecord& row : tables.cognatesets)
    csv += csvField(row.id) + ',' + csvField(row.description) + "\r\n";
  return csv;
}

// One of the copied tables: the original description (its url set to the
// name written), or one made from the header; and its file.
struct CopiedTable {
  // The pointers are borrowed from the original's texts and hold only while those live.
  const TableDescription* description;
  const TableText* text;
  const char* kind;
  const char* usualName;
};

bool parseOriginalMetadata(const DatasetTexts& original, Json& metadata, DatasetError* error) {
  try {
    metadata = Json::parse(original.metadataText);
    return true;
  } catch (const Json::exception& failure) {
    if (error != nullptr)
      *error = DatasetError{original.description.metadataFile, 0, 0, "", failure.what()};
    return false;
  }
}

// A malformed key gives "", which equals no written table name, so keptTables drops that key.
std::string referencedResource(const Json& key) {
  if (!key.is_object() || !key.contains("reference") || !key["reference"].is_object()) return "";
  const Json& reference = key["reference"];
  return reference.contains("resource") && reference["resource"].is_string()
             ? reference["resource"].get<std::string>()
             : "";
}

// A name no other written file has: the name itself, or with "original-"
// before it as often as needed.
std::string unusedName(std::string name, const std::vector<DatasetFile>& files) {
  auto taken = [&files](const std::string& candidate) {
    // These three files are pushed last and so are not yet in `files`; their names are reserved
    // here. An original table called "cognates.csv" is therefore copied as
    // "original-cognates.csv".
    if (candidate == "cognates.csv" || candidate == "cognatesets.csv" ||
        candidate == writtenMetadataName)
      return true;
    for (const DatasetFile& file : files)
      if (file.name == candidate) return true;
    return false;
  };
  while (taken(name)) {
    const fs::path path(name);
    // The prefix goes before the file name, not the folder: "data/x.csv" becomes
    // "data/original-x.csv". Each turn makes the name longer, so the loop ends once it has passed
    // the finite list of taken names.
    name = (path.parent_path() / ("original-" + path.filename().string())).generic_string();
  }
  return name;
}

// Keeps from `tables` only the descriptions of the copied kinds, each with
// its written name and without foreign keys to tables no longer there.
Json keptTables(const Json& tables, const std::vector<std::pair<std::string, std::string>>& kept) {
  Json result = Json::array();
  for (const Json& table : tables) {
    if (!table.is_object() || !table.contains("dc:conformsTo") || !table["dc:conformsTo"].is_string())
      continue;
    const std::string kind = table["dc:conformsTo"].get<std::string>();
    for (const auto& [keptKind, name] : kept) {
      // Tables are matched by kind, not by url, because the written name may differ from the
      // original one.
      if (kind != terms + keptKind) continue;
      Json copy = table;
      copy["url"] = name;
      result.push_back(copy);
    }
  }
  // The names are gathered only after every table has its new url, since a foreign key may point
  // to a table later in the list.
  std::vector<std::string> names;
  for (const Json& table : result) names.push_back(table["url"].get<std::string>());
  for (Json& table : result) {
    if (!table.contains("tableSchema") || !table["tableSchema"].contains("foreignKeys")) continue;
    Json keys = Json::array();
    for (const Json& key : table["tableSchema"]["foreignKeys"]) {
      if (std::find(names.begin(), names.end(), referencedResource(key)) != names.end())
        keys.push_back(key);
    }
    table["tableSchema"]["foreignKeys"] = keys;
  }
  return result;
}

// Runs after the tables are in `files`, so that the source file's name can give way to theirs.
void copySourceFile(const DatasetTexts& original, Json& metadata, std::vector<DatasetFile>& files) {
  if (!metadata.contains("dc:source") || !metadata["dc:source"].is_string()) {
    // Erasing an absent key does nothing, so this covers both a missing source and one that is not
    // a string, such as a list.
    metadata.erase("dc:source");
    return;
  }
  const std::string given = safeTableName(metadata["dc:source"].get<std::string>(), "sources.bib");
  std::string contents;
  if (!readWholeFile((fs::path(original.folder) / given).string(), contents, nullptr)) {
    metadata.erase("dc:source");
    return;
  }
  // Chosen after the read, because the file on disk has the given name; only the copy and its
  // mention in the metadata are renamed.
  const std::string name = unusedName(given, files);
  metadata["dc:source"] = name;
  files.push_back({name, contents});
}

}  // namespace

std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    // An inner quote is written twice: a"b becomes "a""b".
    if (c == '"') quoted += '"';
  }
  return quoted + '"';
}

bool wordlistWithCognates(const DatasetTexts& original, const CognateTables& tables,
                          std::vector<DatasetFile>& files, DatasetError* error) {
  // Names left from an earlier call would otherwise count as taken. After a false return the list
  // may hold some of the files, so it is complete only on true.
  files.clear();
  const DatasetDescription& described = original.description;
  const CopiedTable copied[] = {{&described.forms, &original.forms, "FormTable", "forms.csv"},
                                {&described.languages, &original.languages, "LanguageTable", "languages.csv"},
                                {&described.concepts, &original.concepts, "ParameterTable", "parameters.csv"}};
  std::vector<std::pair<std::string, std::string>> kept;
  for (const CopiedTable& table : copied) {
    if (!table.description->present) continue;
    const std::string name = unusedName(safeTableName(table.description->url, table.usualName), files);
    kept.emplace_back(table.kind, name);
    files.push_back({name, table.text->text});
  }
  Json metadata;
  if (!original.metadataText.empty()) {
    if (!parseOriginalMetadata(original, metadata, error)) return false;
    if (!metadata.is_object() || !metadata.contains("tables") || !metadata["tables"].is_array()) {
      if (error != nullptr)
        *error = DatasetError{described.metadataFile, 0, 0, "/tables", "no list of tables"};
      return false;
    }
    metadata["tables"] = keptTables(metadata["tables"], kept);
    copySourceFile(original, metadata, files);
  } else {
    metadata = {{"@context", Json::array({"http://www.w3.org/ns/csvw", {{"@language", "en"}}})},
                {"dc:conformsTo", terms + "Wordlist"},
                {"tables", Json::array()}};
    // `kept` has entries only for the tables present, so k advances only for those. With forms and
    // concepts but no languages, the concepts are kept[1], although they are copied[2].
    std::size_t k = 0;
    for (const CopiedTable& table : copied) {
      if (!table.description->present) continue;
      Json description;
      if (!describedFromHeader(*table.text, table.kind, kept[k++].second, description, error)) return false;
      metadata["tables"].push_back(description);
    }
  }
  const ColumnDescription* formId = columnWithProperty(described.forms, "id");
  // A column known only by its titles is referred to by the first one, so `titles` must not be
  // empty when the name is.
  const std::string formIdColumn =
      formId == nullptr ? "ID" : (formId->name.empty() ? formId->titles.front() : formId->name);
  // The front entry is the forms table because `copied` lists it first; this relies on the forms
  // being present.
  metadata["tables"].push_back(cognateTableDescription(kept.front().second, formIdColumn));
  metadata["tables"].push_back(cognatesetTableDescription());
  files.push_back({"cognates.csv", cognatesCsv(tables)});
  files.push_back({"cognatesets.csv", cognatesetsCsv(tables)});
  // Dumped last, once every table and the source have their final names. The ordered JSON type
  // writes keys in the order they were read or added, so the original's key order is kept.
  files.push_back({writtenMetadataName, metadata.dump(4) + "\n"});
  return true;
}

}  // namespace varlune
