// Writing a dataset back with cognate sets of its own: the tables copied as
// they were, the new ones described by their CLDF properties, and what is
// written read back by the dataset reader.
#include "cldf/wordlist_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "support/temp_files.h"

namespace varlune {
namespace {

using testing::TempDirectory;
using testing::fileText;

// The tests follow one path: readDatasetTexts loads a dataset's files as text, buildDataset turns
// those texts into a Dataset, and wordlistWithCognates combines the texts with a CognateTables
// into a list of files held in memory. The texts must be read first, since both later steps work
// from them. Some checks look into the listed files through fileNamed; others put them on disk
// with writeFiles and read them again with readDataset, so that writer and reader are tested
// against each other.
const std::string cldf = "http://cldf.clld.org/v1.0/terms.rdf#";

// VARLUNE_SOURCE_DIR has to be defined by the build as a string literal, so the fixtures are found
// whatever folder the tests run in.
std::string fixture(const std::string& name) {
  return std::string(VARLUNE_SOURCE_DIR) + "/tests/data/" + name;
}

// Writes the files into a folder of the scratch directory.
std::string writeFiles(const TempDirectory& scratch, const std::vector<DatasetFile>& files) {
  const std::filesystem::path folder = scratch.path / "out";
  for (const DatasetFile& file : files) {
    // A file's name may include folders of its own, so its parent is created before the write.
    std::filesystem::create_directories((folder / file.name).parent_path());
    scratch.write("out/" + file.name, file.contents);
  }
  return folder.string();
}

// The pointer leads into the given vector and holds only while that vector lives unchanged. It is
// null when no file has the name, so tests that expect a file either assert this first or
// dereference it at once.
const DatasetFile* fileNamed(const std::vector<DatasetFile>& files, const std::string& name) {
  for (const DatasetFile& file : files)
    if (file.name == name) return &file;
  return nullptr;
}

// Two forms of a concept in one set, a third alone.
CognateTables threeCognates(const Dataset& dataset) {
  CognateTables tables;
  tables.detectionMethod = "upgma-0.5";
  tables.alignmentMethod = "progressive";
  // The dataset must have at least three forms, as they are taken by position without a check.
  for (std::size_t k = 0; k < 3; ++k) {
    const Form& form = dataset.forms[k];
    // The comma in "set,1" and the quotes in the alignment are there to force quoting in the
    // written CSV; unquoted, the set ID would split into two fields on reading back.
    tables.cognates.push_back({form.id, form.form, k < 2 ? "set,1" : "set-2", "a b - \"c\""});
  }
  tables.cognatesets = {{"set,1", "first, of two"}, {"set-2", "second"}};
  return tables;
}

TEST(WordlistWriter, CopiesTheTablesAndReadsBackWithTheNewSets) {
  DatasetTexts texts;
  DatasetError error;
  ASSERT_TRUE(readDatasetTexts(fixture("kessler"), texts, &error)) << describeDatasetError(error);
  Dataset original;
  ASSERT_TRUE(buildDataset(texts, original, &error));
  std::vector<DatasetFile> files;
  ASSERT_TRUE(wordlistWithCognates(texts, threeCognates(original), files, &error))
      << describeDatasetError(error);
  for (const char* copied : {"forms.csv", "languages.csv", "parameters.csv", "sources.bib"}) {
    const DatasetFile* file = fileNamed(files, copied);
    ASSERT_NE(file, nullptr) << copied;
    // The copy must match the fixture byte for byte, line ends and quoting included, so parsing
    // and rewriting the tables would not do.
    EXPECT_EQ(file->contents, fileText(fixture("kessler") + "/" + copied)) << copied;
  }
  TempDirectory scratch;
  Dataset written;
  ASSERT_TRUE(readDataset(writeFiles(scratch, files), written, &error)) << describeDatasetError(error);
  ASSERT_EQ(written.forms.size(), original.forms.size());
  EXPECT_EQ(written.languages.size(), original.languages.size());
  EXPECT_EQ(written.concepts.size(), original.concepts.size());
  EXPECT_EQ(written.forms[0].cognateSets, (std::vector<std::string>{"set,1"}));
  EXPECT_EQ(written.forms[1].cognateSets, (std::vector<std::string>{"set,1"}));
  EXPECT_EQ(written.forms[2].cognateSets, (std::vector<std::string>{"set-2"}));
  // Only the first three forms were given sets, so the fourth must come back with none.
  EXPECT_TRUE(written.forms[3].cognateSets.empty());
  // The metadata keeps what the original says of itself.
  const auto metadata = nlohmann::json::parse(fileNamed(files, writtenMetadataName)->contents);
  EXPECT_EQ(metadata["dc:title"], nlohmann::json::parse(texts.metadataText)["dc:title"]);
  EXPECT_EQ(metadata["dc:source"], "sources.bib");
  // The three copied CSV tables and the two new ones, for cognates and cognate sets.
  ASSERT_EQ(metadata["tables"].size(), 5u);
  const std::string cognatesCsv = fileNamed(files, "cognates.csv")->contents;
  // The cut includes the line feed, so the comparison covers the CRLF line end too.
  EXPECT_EQ(cognatesCsv.substr(0, cognatesCsv.find('\n') + 1),
            "ID,Form_ID,Form,Cognateset_ID,Alignment,Cognate_Detection_Method,Alignment_Method\r\n");
  // The search starts at the comma before the set ID, which leaves out the form's ID and text from
  // the fixture. The alignment a b - "c" is expected with its quotes doubled, followed by the two
  // method names.
  EXPECT_NE(cognatesCsv.find(",\"set,1\",\"a b - \"\"c\"\"\",upgma-0.5,progressive\r\n"),
            std::string::npos);
}

// Every column of the new tables by its property, where CLDF has one.
TEST(WordlistWriter, DescribesTheNewTablesByTheirProperties) {
  DatasetTexts texts;
  ASSERT_TRUE(readDatasetTexts(fixture("leeainu"), texts, nullptr));
  std::vector<DatasetFile> files;
  // Empty tables are enough here, because the new tables are described in the metadata even when
  // they have no rows.
  ASSERT_TRUE(wordlistWithCognates(texts, CognateTables{}, files, nullptr));
  const auto metadata = nlohmann::json::parse(fileNamed(files, writtenMetadataName)->contents);
  // The fixture names no source file it holds, so none is named.
  EXPECT_FALSE(metadata.contains("dc:source"));
  // Keys join the table's kind and the column name, as in "CognateTable.Form_ID", so the ID
  // columns of different tables stay apart. A column without a propertyUrl is kept with an empty
  // value.
  std::map<std::string, std::string> properties;
  for (const auto& table : metadata["tables"]) {
    const std::string kind = table["dc:conformsTo"];
    for (const auto& column : table["tableSchema"]["columns"])
      properties[kind.substr(cldf.size()) + "." + column["name"].get<std::string>()] =
          column.value("propertyUrl", "");
  }
  EXPECT_EQ(properties["CognateTable.ID"], cldf + "id");
  EXPECT_EQ(properties["CognateTable.Form_ID"], cldf + "formReference");
  EXPECT_EQ(properties["CognateTable.Cognateset_ID"], cldf + "cognatesetReference");
  EXPECT_EQ(properties["CognateTable.Alignment"], cldf + "alignment");
  EXPECT_EQ(properties["CognatesetTable.ID"], cldf + "id");
  EXPECT_EQ(properties["CognatesetTable.Description"], cldf + "description");
  EXPECT_EQ(properties["FormTable.Segments"], cldf + "segments");
  // count is used because operator[] would insert the missing key and return an empty string,
  // which could not tell an absent column from one without a property.
  EXPECT_EQ(properties.count("CognateTable.Doubt"), 0u);  // the original's CognateTable is gone
}

TEST(WordlistWriter, ADatasetWithoutMetadataGetsOne) {
  TempDirectory scratch;
  // Segments is column 4 and Note column 5, counted from 0, as the checks on the metadata below
  // use them. Note has no CLDF property, so it must be described without one.
  scratch.write("forms.csv",
                "ID,Language_ID,Parameter_ID,Form,Segments,Note\nf1,a,water,wata,w a t a,x\n"
                "f2,b,water,vodo,v o d o,\n");
  scratch.write("languages.csv", "ID,Name\na,A\nb,B\n");
  DatasetTexts texts;
  DatasetError error;
  ASSERT_TRUE(readDatasetTexts(scratch.path.string(), texts, &error)) << describeDatasetError(error);
  Dataset original;
  ASSERT_TRUE(buildDataset(texts, original, &error));
  CognateTables tables;
  tables.cognates = {{"f1", "wata", "water-1", "w a t a"}, {"f2", "vodo", "water-1", "v o d o"}};
  tables.cognatesets = {{"water-1", "water"}};
  std::vector<DatasetFile> files;
  ASSERT_TRUE(wordlistWithCognates(texts, tables, files, &error)) << describeDatasetError(error);
  // The dataset had no parameters.csv, and the writer does not make one up from the concepts its
  // forms name.
  EXPECT_EQ(fileNamed(files, "parameters.csv"), nullptr);
  const auto metadata = nlohmann::json::parse(fileNamed(files, writtenMetadataName)->contents);
  const auto& forms = metadata["tables"][0];
  EXPECT_EQ(forms["dc:conformsTo"], cldf + "FormTable");
  EXPECT_EQ(forms["tableSchema"]["columns"][4]["propertyUrl"], cldf + "segments");
  // Without the separator the reader could not split "v o d o" into the four segments expected at
  // the end.
  EXPECT_EQ(forms["tableSchema"]["columns"][4]["separator"], " ");
  EXPECT_FALSE(forms["tableSchema"]["columns"][5].contains("propertyUrl"));
  TempDirectory out;
  Dataset written;
  ASSERT_TRUE(readDataset(writeFiles(out, files), written, &error)) << describeDatasetError(error);
  EXPECT_EQ(written.forms[1].cognateSets, (std::vector<std::string>{"water-1"}));
  EXPECT_EQ(written.forms[1].segments, (std::vector<std::string>{"v", "o", "d", "o"}));
}

TEST(WordlistWriter, NamesOfItsOwnAreNeverTakenByACopy) {
  // The dataset's forms are in a file called cognates.csv, outside its folder
  // names are refused.
  TempDirectory scratch;
  const std::string metadata =
      R"({"dc:conformsTo": ")" + cldf + R"(Wordlist", "tables": [{"dc:conformsTo": ")" + cldf +
      R"(FormTable", "url": "cognates.csv", "tableSchema": {"columns": [
       {"name": "ID", "propertyUrl": ")" + cldf + R"(id"},
       {"name": "Language_ID", "propertyUrl": ")" + cldf + R"(languageReference"},
       {"name": "Parameter_ID", "propertyUrl": ")" + cldf + R"(parameterReference"},
       {"name": "Form", "propertyUrl": ")" + cldf + R"(form"}]}}]})";
  scratch.write("Wordlist-metadata.json", metadata);
  scratch.write("cognates.csv", "ID,Language_ID,Parameter_ID,Form\nf1,a,c,x\n");
  DatasetTexts texts;
  DatasetError error;
  ASSERT_TRUE(readDatasetTexts(scratch.path.string(), texts, &error)) << describeDatasetError(error);
  std::vector<DatasetFile> files;
  ASSERT_TRUE(wordlistWithCognates(texts, CognateTables{}, files, &error));
  // The writer needs the name cognates.csv for its own table, so the copied forms move to a name
  // with "original-" in front.
  ASSERT_NE(fileNamed(files, "original-cognates.csv"), nullptr);
  TempDirectory out;
  Dataset written;
  // Reading back shows that the FormTable's url follows the renamed copy; left at cognates.csv, it
  // would lead to the new cognate table, which has no rows here.
  ASSERT_TRUE(readDataset(writeFiles(out, files), written, &error)) << describeDatasetError(error);
  EXPECT_EQ(written.forms.size(), 1u);
}

TEST(WordlistWriter, CsvFieldsQuotedWhereNeeded) {
  EXPECT_EQ(csvField("plain text"), "plain text");
  EXPECT_EQ(csvField("a,b"), "\"a,b\"");
  // Inner quotes are doubled and the whole is wrapped in another pair, so the 7 characters of say
  // "x" become 11.
  EXPECT_EQ(csvField("say \"x\""), "\"say \"\"x\"\"\"");
  EXPECT_EQ(csvField("two\nlines"), "\"two\nlines\"");
}

}  // namespace
}  // namespace varlune
