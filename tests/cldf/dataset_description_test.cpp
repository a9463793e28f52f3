// The metadata of a dataset: tables by what they conform to, columns by
// their propertyUrl, and each fault at its JSON path.
#include "cldf/dataset_description.h"

#include <gtest/gtest.h>

namespace varlune {
namespace {

// The long spelling of what the metadata may also write with the prefix cldf:, so the tests can
// use both.
const std::string terms = "http://cldf.clld.org/v1.0/terms.rdf#";

// Wraps the given tables in a table group that counts as a Wordlist unless told otherwise, which
// leaves the tables as the only possible fault. The tables are pasted in as raw JSON, so
// group("{}") yields an object where an array belongs, while conformsTo is put between quotes.
std::string group(const std::string& tables, const std::string& conformsTo = terms + "Wordlist") {
  return R"({"dc:conformsTo": ")" + conformsTo + R"(", "tables": )" + tables + "}";
}

TEST(DatasetDescription, TablesAndColumnsByWhatTheyAre) {
  // Mixes short and full names for tables and properties to show that both are understood. The raw
  // strings are closed and reopened around terms, and the \t inside them stays an escape for the
  // JSON parser to turn into a tab.
  const std::string text = group(R"([
    {"dc:conformsTo": "http://example.org/Other", "url": "other.csv"},
    {"dc:conformsTo": "cldf:FormTable", "url": "f.tsv", "dialect": {"delimiter": "\t"},
     "tableSchema": {"columns": [
       {"name": "A", "propertyUrl": "cldf:form"},
       {"name": "B", "titles": ["Bee", "Be"], "propertyUrl": ")" + terms + R"(segments", "separator": " "},
       {"name": "C", "propertyUrl": "http://purl.org/dc/terms/identifier"},
       {"name": "V", "virtual": true, "propertyUrl": "cldf:value"}]}},
    {"dc:conformsTo": ")" + terms + R"(CognateTable", "url": "c.csv", "tableSchema": {}}])");
  DatasetDescription description;
  DatasetError error;
  ASSERT_TRUE(parseDatasetMetadata("m.json", text, description, &error)) << describeDatasetError(error);
  ASSERT_TRUE(description.forms.present);
  EXPECT_EQ(description.forms.url, "f.tsv");
  // The table of an unknown kind ahead of this one is skipped but still counted, so the path keeps
  // the index from the metadata.
  EXPECT_EQ(description.forms.jsonPath, "/tables/1");
  EXPECT_EQ(description.forms.delimiter, '\t');
  ASSERT_EQ(description.forms.columns.size(), 3u);  // the virtual column is in no file
  EXPECT_EQ(description.forms.columns[0].property, "form");
  EXPECT_EQ(description.forms.columns[1].property, "segments");
  EXPECT_EQ(description.forms.columns[1].separator, " ");
  EXPECT_EQ(description.forms.columns[1].titles, (std::vector<std::string>{"Bee", "Be"}));
  EXPECT_EQ(description.forms.columns[2].property, "");  // another vocabulary
  // A table counts as present even when its schema lists no columns.
  EXPECT_TRUE(description.cognates.present);
  EXPECT_FALSE(description.languages.present);
  // The result points into the description itself and so must not outlive it. A property that no
  // column has gives null, and the identifier of the other vocabulary does not pass for id.
  EXPECT_EQ(columnWithProperty(description.forms, "segments"), &description.forms.columns[1]);
  EXPECT_EQ(columnWithProperty(description.forms, "id"), nullptr);
}

struct MetadataFault {
  const char* what;
  std::string text;
  // The beginning of the described error; what follows it, such as the JSON parser's own wording,
  // is left open.
  std::string expected;
};

TEST(DatasetDescription, EachFaultAtItsJsonPath) {
  // A form table with nothing wrong in it, so a case built from it fails only for what surrounds
  // it: the wrong kind of dataset, or a second copy of the same table.
  const std::string forms = R"({"dc:conformsTo": "cldf:FormTable", "url": "forms.csv", "tableSchema": {"columns": []}})";
  const std::vector<MetadataFault> cases = {
      {"no JSON", "{\n  \"tables\": [,]\n}", "m.json:2:14: not valid JSON"},
      {"number too large", "{\"dc:conformsTo\": 1e880}", "m.json:1:19: not valid JSON: number overflow"},
      {"not an object", "[1, 2]", "m.json: at /: expected an object"},
      {"no Wordlist", group("[" + forms + "]", terms + "StructureDataset"),
       "m.json: at /dc:conformsTo: \"" + terms + "StructureDataset\" is not a CLDF Wordlist"},
      {"no conformsTo", R"({"tables": []})", "m.json: at /dc:conformsTo: missing"},
      {"no tables", R"({"dc:conformsTo": "cldf:Wordlist"})", "m.json: at /: the table group has no tables"},
      {"tables not an array", group("{}"), "m.json: at /tables: expected an array of tables"},
      {"no FormTable", group("[]"), "m.json: at /tables: the dataset has no FormTable"},
      {"two FormTables", group("[" + forms + ", " + forms + "]"),
       "m.json: at /tables/1: a second FormTable (the first is at /tables/0)"},
      {"no url", group(R"([{"dc:conformsTo": "cldf:FormTable", "tableSchema": {}}])"),
       "m.json: at /tables/0: the table has no url"},
      {"url not a string", group(R"([{"dc:conformsTo": "cldf:FormTable", "url": 5}])"),
       "m.json: at /tables/0/url: expected a string"},
      {"schema in a file", group(R"([{"dc:conformsTo": "cldf:FormTable", "url": "f.csv", "tableSchema": "s.json"}])"),
       "m.json: at /tables/0/tableSchema: expected an object"},
      {"column not an object", group(R"([{"dc:conformsTo": "cldf:FormTable", "url": "f.csv", "tableSchema": {"columns": [{"name": "A"}, 3]}}])"),
       "m.json: at /tables/0/tableSchema/columns/1: expected an object"},
      {"column without a name", group(R"([{"dc:conformsTo": "cldf:FormTable", "url": "f.csv", "tableSchema": {"columns": [{"propertyUrl": "cldf:id"}]}}])"),
       "m.json: at /tables/0/tableSchema/columns/0: a column with neither a name nor titles"},
      {"propertyUrl not a string", group(R"([{"dc:conformsTo": "cldf:FormTable", "url": "f.csv", "tableSchema": {"columns": [{"name": "A", "propertyUrl": []}]}}])"),
       "m.json: at /tables/0/tableSchema/columns/0/propertyUrl: expected a string"},
      {"long delimiter", group(R"([{"dc:conformsTo": "cldf:FormTable", "url": "f.csv", "dialect": {"delimiter": ";;"}, "tableSchema": {}}])"),
       "m.json: at /tables/0/dialect/delimiter: the delimiter must be one character"},
      {"no header row", group(R"([{"dc:conformsTo": "cldf:FormTable", "url": "f.csv", "dialect": {"header": false}, "tableSchema": {}}])"),
       "m.json: at /tables/0/dialect/header: tables without a header row are not read"},
      {"bad UTF-8", "{\"dc:title\": \"\xC3(\"}", "m.json:1:15: not valid JSON: the text is not valid UTF-8"},
  };
  for (const MetadataFault& item : cases) {
    // Description and error are new for each case, so nothing read or reported earlier can make a
    // later one pass.
    DatasetDescription description;
    DatasetError error;
    ASSERT_FALSE(parseDatasetMetadata("m.json", item.text, description, &error)) << item.what;
    // The failed parse must have filled in the error, whose file, place and message are checked
    // together as one text.
    EXPECT_TRUE(describeDatasetError(error).starts_with(item.expected))
        << item.what << ": " << describeDatasetError(error);
  }
}

}  // namespace
}  // namespace varlune
