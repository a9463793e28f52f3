// Reading whole datasets: found from a folder or a file, columns by their
// property whatever their names, the default names without metadata, and
// each fault with its file and place.
#include "cldf/dataset.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_files.h"

namespace varlune {
namespace {

using testing::TempDirectory;

// Each test writes small CSV and JSON files into a temporary folder and hands a path to
// readDataset. Where reading should succeed, readOrFail returns the Dataset to check; where it
// should fail, the test calls readDataset itself and checks the place and message in DatasetError.
// renamedMetadata, renamedForms and renamedLanguages belong together: the url values and column
// names in the JSON must match the file names and headers the tests write.
const std::string cldf = "http://cldf.clld.org/v1.0/terms.rdf#";

// A metadata file whose FormTable names its columns as it likes; only the
// propertyUrl says what each holds.
std::string renamedMetadata(const std::string& formsUrl = "words.csv") {
  // The raw string is closed and reopened around each splice of the cldf prefix, so a propertyUrl
  // comes out whole, ending in "#id" for Key. The order of tables and columns counts: Lect is the
  // third column of the first table, which a fault below names as /tables/0/tableSchema/columns/2.
  return R"({"dc:conformsTo": ")" + cldf + R"(Wordlist", "dc:title": "Hand-made",
  "tables": [
    {"dc:conformsTo": ")" + cldf + R"(FormTable", "url": ")" + formsUrl + R"(",
     "tableSchema": {"columns": [
       {"name": "Key", "propertyUrl": ")" + cldf + R"(id"},
       {"name": "Gloss", "propertyUrl": ")" + cldf + R"(parameterReference"},
       {"name": "Lect", "propertyUrl": ")" + cldf + R"(languageReference"},
       {"name": "Word", "propertyUrl": ")" + cldf + R"(form"},
       {"name": "Sounds", "propertyUrl": ")" + cldf + R"(segments", "separator": " "},
       {"name": "Note"}]}},
    {"dc:conformsTo": ")" + cldf + R"(LanguageTable", "url": "lects.csv",
     "tableSchema": {"columns": [
       {"name": "Code", "propertyUrl": ")" + cldf + R"(id"},
       {"name": "Label", "propertyUrl": ")" + cldf + R"(name"},
       {"name": "Glotto", "propertyUrl": ")" + cldf + R"(glottocode"}]}}
  ]})";
}

// The quoted fields hold what a plain split on commas and line ends would break: a comma in f1's
// word, doubled quotes in its note and a line break inside f2's word. That makes three records on
// more than three lines after the header.
const std::string renamedForms =
    "Key,Gloss,Lect,Word,Sounds,Note\r\n"
    "f1,water,a,\"wa, ter\",w a + t e r,\"said \"\"so\"\"\"\r\n"
    "f2,fire,b,\"fi\nre\",f i/a r e,\r\n"
    "f3,water,b,aqua,a k w a,\r\n";
const std::string renamedLanguages = "Code,Label,Glotto\r\na,Alpha,alph1234\r\nb,Beta,\r\n";

struct DatasetFolder {
  TempDirectory scratch;
  std::string folder(const std::string& name = "") const {
    // With an empty name the joined path ends in a separator, so tests also pass the reader a
    // folder written that way.
    std::filesystem::create_directories(scratch.path / name);
    return (scratch.path / name).string();
  }
  // The parent is created first, so that a name such as "cldf/forms.csv" can be written before its
  // folder exists.
  std::string write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((scratch.path / name).parent_path());
    return scratch.write(name, text);
  }
};

// ASSERT macros need a function that returns void, so this uses EXPECT and returns the dataset
// even after a failure. Callers therefore assert the number of forms before they index into them.
Dataset readOrFail(const std::string& path) {
  Dataset dataset;
  DatasetError error;
  EXPECT_TRUE(readDataset(path, dataset, &error)) << describeDatasetError(error);
  return dataset;
}

TEST(Dataset, ColumnsAreFoundByPropertyNotByName) {
  DatasetFolder files;
  const std::string metadata = files.write("Wordlist-metadata.json", renamedMetadata());
  files.write("words.csv", renamedForms);
  files.write("lects.csv", renamedLanguages);
  const Dataset dataset = readOrFail(metadata);
  EXPECT_EQ(dataset.title, "Hand-made");
  ASSERT_EQ(dataset.languages.size(), 2u);
  EXPECT_EQ(dataset.languages[0].name, "Alpha");
  EXPECT_EQ(dataset.languages[0].glottocode, "alph1234");
  ASSERT_EQ(dataset.forms.size(), 3u);
  EXPECT_EQ(dataset.forms[0].form, "wa, ter");
  EXPECT_EQ(dataset.forms[1].form, "fi\nre");
  // The "separator" of the Sounds column splits the field at spaces, and the morpheme boundary "+"
  // stays as an entry of its own.
  EXPECT_EQ(dataset.forms[0].segments, (std::vector<std::string>{"w", "a", "+", "t", "e", "r"}));
  EXPECT_TRUE(dataset.hasSegments);
  EXPECT_FALSE(dataset.hasValues);
  EXPECT_FALSE(dataset.hasConceptTable);
  // Without a ParameterTable the concepts come in the order forms first name them.
  ASSERT_EQ(dataset.concepts.size(), 2u);
  EXPECT_EQ(dataset.concepts[0].id, "water");
  EXPECT_EQ(dataset.concepts[1].id, "fire");
  // Language 1 is b, and the numbers are positions in dataset.forms: f2 at 1 and f3 at 2.
  EXPECT_EQ(dataset.formsOfLanguage[1], (std::vector<std::uint32_t>{1, 2}));
  // The folder finds the one metadata file in it too.
  EXPECT_EQ(readOrFail(files.folder()).forms.size(), 3u);
}

TEST(Dataset, WithoutMetadataTheDefaultNamesServe) {
  DatasetFolder files;
  // The file opens with a UTF-8 byte order mark, which must not become part of the first column's
  // name, or ID would not be found. The escape \xBF ends where it should only because "I" is no
  // hex digit; a name starting with A to F would be swallowed into it.
  files.write("cldf/forms.csv",
              "\xEF\xBB\xBFID,Language_ID,Parameter_ID,Value,Form,Segments,Extra\r\n"
              "1,x,c2,v1,one,o n e,\r\n2,y,c1,v2,two,t w o,\r\n");
  files.write("cldf/parameters.csv", "ID,Name\nc1,first\nc2,second\n");
  files.write("cldf/cognates.csv", "ID,Form_ID,Cognateset_ID\nj1,1,s1\nj2,2,\nj3,2,s2\n");
  // The folder that holds "cldf", the folder itself and its forms.csv all name it.
  for (const std::string& path : {files.folder(), files.folder("cldf"),
                                  (files.scratch.path / "cldf" / "forms.csv").string()}) {
    const Dataset dataset = readOrFail(path);
    ASSERT_EQ(dataset.forms.size(), 2u) << path;
    EXPECT_EQ(dataset.forms[0].value, "v1");
    EXPECT_EQ(dataset.concepts[0].name, "first");  // ParameterTable order
    // Form 1 names c2, the second row of parameters.csv, hence index 1. Order of first mention in
    // the forms would have given 0.
    EXPECT_EQ(dataset.forms[0].conceptIndex, 1u);
    EXPECT_EQ(dataset.forms[0].cognateSets, std::vector<std::string>{"s1"});
    EXPECT_EQ(dataset.forms[1].cognateSets, std::vector<std::string>{"s2"});  // empty set: no judgement
    EXPECT_TRUE(dataset.hasCognateTable);
    // No languages.csv is written, so the two languages come from the IDs x and y in the forms and
    // have no names.
    EXPECT_EQ(dataset.languages.size(), 2u);
    EXPECT_EQ(dataset.languages[0].name, "");
    // All three paths must give the same title, the name of the folder above "cldf", even though
    // one path ends in a separator and another names a file.
    EXPECT_EQ(dataset.title, files.scratch.path.filename().string());
  }
}

TEST(Dataset, BorrowingsComeFromTheLoanColumn) {
  DatasetFolder files;
  files.write("forms.csv",
              "ID,Language_ID,Parameter_ID,Form,Loan\n1,x,c,one,true\n2,x,d,two,false\n"
              "3,y,c,uno,\n4,y,d,dos,TRUE\n");
  const Dataset dataset = readOrFail(files.folder());
  // hasLoans tells that the column is there, not that some form is a loan; the second folder below
  // lacks the column.
  EXPECT_TRUE(dataset.hasLoans);
  std::vector<bool> loans;
  for (const Form& form : dataset.forms) loans.push_back(form.loan);
  EXPECT_EQ(loans, (std::vector<bool>{true, false, false, true}));
  DatasetFolder without;
  without.write("forms.csv", "ID,Language_ID,Parameter_ID,Form\n1,x,c,one\n");
  EXPECT_FALSE(readOrFail(without.folder()).hasLoans);
}

struct FaultCase {
  const char* what;
  std::string formsCsv;
  std::string languagesCsv;
  std::string expected;  // the whole message, without the scratch folder
};

TEST(Dataset, EachFaultIsOneLineWithItsPlace) {
  const std::string header = "Key,Gloss,Lect,Word,Sounds,Note\n";
  const std::vector<FaultCase> cases = {
      {"unknown language", header + "f1,water,a,x,,\nf2,water,zz,y,,\n", renamedLanguages,
       "words.csv:3:10: unknown language \"zz\": LANG does not list it"},
      {"empty language", header + "f1,water,,x,,\n", renamedLanguages,
       "words.csv:2:10: a form without a language: the \"Lect\" field is empty"},
      {"duplicate form ID", header + "f1,water,a,x,,\nf1,fire,a,y,,\n", renamedLanguages,
       "words.csv:3:1: a second form with the ID \"f1\""},
      {"duplicate language ID", header, "Code,Label,Glotto\na,A,\na,B,\n",
       "lects.csv:3:1: a second language with the ID \"a\""},
      {"header lacks a described column", "Key,Gloss,Word,Sounds\nf1,water,x,\n", renamedLanguages,
       "words.csv:1: the header has no column \"Lect\", which the FormTable describes as its "
       "languageReference column (/tables/0/tableSchema/columns/2)"},
      {"wrong field count", header + "f1,water,a,x\n", renamedLanguages,
       "words.csv:2:1: the record has 4 fields, the header 6"},
  };
  for (const FaultCase& item : cases) {
    DatasetFolder files;
    const std::string metadata = files.write("cldf-metadata.json", renamedMetadata());
    files.write("words.csv", item.formsCsv);
    files.write("lects.csv", item.languagesCsv);
    Dataset dataset;
    DatasetError error;
    // A case that is read without a fault ends the whole test here, since the checks below need a
    // filled error.
    ASSERT_FALSE(readDataset(metadata, dataset, &error)) << item.what;
    std::string message = describeDatasetError(error);
    const std::string folder = files.scratch.path.string() + "/";
    // Every occurrence is erased, because the message for an unknown language names two files by
    // their full paths.
    for (std::size_t at; (at = message.find(folder)) != std::string::npos;) message.erase(at, folder.size());
    std::string expected = item.expected;
    if (std::size_t at = expected.find("LANG"); at != std::string::npos) expected.replace(at, 4, "lects.csv");
    EXPECT_EQ(message, expected) << item.what;
  }
}

TEST(Dataset, UnknownConceptAndFormReferences) {
  DatasetFolder files;
  files.write("forms.csv", "ID,Language_ID,Parameter_ID,Form\n1,x,c1,one\n2,x,c9,two\n");
  files.write("parameters.csv", "ID,Name\nc1,first\n");
  Dataset dataset;
  DatasetError error;
  ASSERT_FALSE(readDataset(files.folder(), dataset, &error));
  EXPECT_EQ(error.line, 3);
  EXPECT_EQ(error.column, 5);
  EXPECT_NE(error.message.find("unknown concept \"c9\""), std::string::npos) << error.message;

  files.write("parameters.csv", "ID,Name\nc1,first\nc9,ninth\n");
  files.write("cognates.csv", "ID,Form_ID,Cognateset_ID\nj1,1,s1\nj2,7,s2\n");
  ASSERT_FALSE(readDataset(files.folder(), dataset, &error));
  EXPECT_EQ(error.line, 3);
  EXPECT_NE(error.message.find("unknown form \"7\""), std::string::npos) << error.message;
}

TEST(Dataset, MissingRequiredColumns) {
  DatasetFolder files;
  files.write("forms.csv", "ID,Language_ID,Form\n1,x,one\n");
  Dataset dataset;
  DatasetError error;
  ASSERT_FALSE(readDataset(files.folder(), dataset, &error));
  EXPECT_EQ(error.line, 1);
  EXPECT_NE(error.message.find("missing required column \"Parameter_ID\""), std::string::npos)
      << error.message;

  // With metadata, the FormTable that describes no form column is at fault.
  std::string metadata = renamedMetadata();
  // The closing quote is part of both the search text and the replacement, so the JSON stays
  // valid; "form" and that quote are the 5 characters added to the prefix length. Word is still
  // described, but by a property outside CLDF.
  metadata.replace(metadata.find(cldf + "form\""), cldf.size() + 5, "http://example.org/word\"");
  files.write("m-metadata.json", metadata);
  files.write("words.csv", renamedForms);
  files.write("lects.csv", renamedLanguages);
  // The forms.csv written above is still in the folder, so this also checks that a metadata file
  // goes before the default names.
  ASSERT_FALSE(readDataset(files.folder(), dataset, &error));
  EXPECT_EQ(describeDatasetError(error),
            (files.scratch.path / "m-metadata.json").string() +
                ": at /tables/0/tableSchema/columns: the FormTable has no column with the "
                "propertyUrl http://cldf.clld.org/v1.0/terms.rdf#form");
}

TEST(Dataset, NothingToRead) {
  DatasetFolder files;
  Dataset dataset;
  DatasetError error;
  ASSERT_FALSE(readDataset(files.folder(), dataset, &error));
  EXPECT_NE(error.message.find("no metadata file"), std::string::npos);
  ASSERT_FALSE(readDataset(files.folder() + "/nothing", dataset, &error));
  EXPECT_EQ(error.message, "no such file or folder");
  files.write("a-metadata.json", renamedMetadata());
  files.write("b-metadata.json", renamedMetadata());
  ASSERT_FALSE(readDataset(files.folder(), dataset, &error));
  EXPECT_NE(error.message.find("several metadata files (a-metadata.json, b-metadata.json)"),
            std::string::npos);
  // A table the metadata names must be there.
  ASSERT_FALSE(readDataset(files.folder() + "/a-metadata.json", dataset, &error));
  // The file is the missing table, while jsonPath points to the place in the metadata that asks
  // for it.
  EXPECT_EQ(error.file, (files.scratch.path / "words.csv").string());
  EXPECT_EQ(error.jsonPath, "/tables/0/url");
}

}  // namespace
}  // namespace varlune
