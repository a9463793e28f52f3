// The lists of two Ainu varieties of the leeainu dataset, checked against
// values read by hand from its CSV files, and read back by the program's own
// loader; then the refusals on hand-made datasets.
#include "tools/cldf/lists_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/temp_files.h"
#include "wordlists/cleaning.h"
#include "wordlists/loader.h"

namespace varlune {
namespace {

using testing::TempDirectory;
using testing::textLines;

// Built on the source folder, so the tests find the data whatever folder they are run from.
const std::string leeainu = std::string(VARLUNE_SOURCE_DIR) + "/tests/data/leeainu";

// Reads the dataset at the first call and hands out the same object afterwards. It is const
// because the tests share it; one that needs to change a dataset builds its own with
// generatedDataset.
const Dataset& leeainuDataset() {
  static const Dataset dataset = [] {
    Dataset read;
    DatasetError error;
    EXPECT_TRUE(readDataset(leeainu, read, &error)) << describeDatasetError(error);
    return read;
  }();
  return dataset;
}

std::uint32_t languageIndex(const Dataset& dataset, const std::string& id) {
  for (std::uint32_t i = 0; i < dataset.languages.size(); ++i) {
    if (dataset.languages[i].id == id) return i;
  }
  // Index 0 is a real language, so the failure recorded here is the only sign that the id was not
  // found; the caller goes on with the wrong language.
  ADD_FAILURE() << "no language " << id;
  return 0;
}

// Makes the lists of two varieties named by id. The tests read the files' contents from the
// outcome, and "out" appears only as the first part of their paths.
ListsOutcome listsOf(const std::string& first, const std::string& second, FormColumn column,
                     ConceptSelection concepts) {
  const Dataset& dataset = leeainuDataset();
  ListsRequest request;
  request.firstLanguage = languageIndex(dataset, first);
  request.secondLanguage = languageIndex(dataset, second);
  request.column = column;
  request.concepts = concepts;
  request.outputFolder = "out";
  ListsOutcome outcome;
  std::string reason;
  EXPECT_TRUE(makeLists(dataset, request, outcome, &reason)) << reason;
  return outcome;
}

std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // Splits at every tab and keeps empty fields, which the cognate table needs for missing forms
  // and sets: "a", two tabs and "b" give three fields. The text after the last tab is added below,
  // so a line without tabs gives one field.
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

// True if some note holds the text anywhere, so the tests don't depend on the order or number of
// the notes.
bool anyNoteHas(const ListsOutcome& outcome, const std::string& text) {
  for (const std::string& note : outcome.notes) {
    if (note.find(text) != std::string::npos) return true;
  }
  return false;
}

// The list as the program loads it from a file.
WordList loadedList(const TempDirectory& scratch, const std::string& name,
                    const std::string& text) {
  const std::string file = scratch.write(name, text);
  WordList list = newWordList();
  Stop stop;
  EXPECT_TRUE(loadWordList(file, list, stop)) << name << ": " << stop.place;
  return list;
}

TEST(ListsCommand, FormsOfTwoVarietiesAsReadFromTheCsv) {
  const ListsOutcome outcome =
      listsOf("yakumo", "kushiro", FormColumn::form, ConceptSelection::shared);
  ASSERT_EQ(outcome.files.size(), 3u);
  EXPECT_EQ(outcome.files[0].path, "out/yakumo-kushiro/yakumo.txt");
  EXPECT_EQ(outcome.files[1].path, "out/yakumo-kushiro/kushiro.txt");
  EXPECT_EQ(outcome.files[2].path, "out/yakumo-kushiro/cognates.tsv");
  const std::vector<std::string> yakumo = textLines(outcome.files[0].contents);
  const std::vector<std::string> kushiro = textLines(outcome.files[1].contents);
  // Kushiro has no form for 4 of the 199 concepts (33_egg, 89_green,
  // 90_yellow, 187_tosing), so 195 are shared.
  ASSERT_EQ(yakumo.size(), 2u + 195u);
  // The title and the number of words come before the words, so pair n stands at index n + 1.
  ASSERT_EQ(kushiro.size(), 2u + 195u);
  EXPECT_EQ(yakumo[0], "Yakumo");
  EXPECT_EQ(yakumo[1], "195");
  EXPECT_EQ(yakumo[2], "ku'ani");   // 1_i
  EXPECT_EQ(kushiro[2], "Ku'áni");
  // 3_we: three Yakumo forms; the first is the word.
  EXPECT_EQ(yakumo[4], "ku'ani 'utár");
  EXPECT_EQ(kushiro[4], "ci'utari");
  // Pair 33 is 34_horn, since 33_egg is not shared.
  EXPECT_EQ(yakumo[2 + 32], "kiráw");
  EXPECT_EQ(outcome.files[0].contents.find('\r'), std::string::npos);
  EXPECT_TRUE(outcome.files[0].contents.ends_with("\n"));

  EXPECT_TRUE(anyNoteHas(outcome, "out/yakumo-kushiro/yakumo.txt: yakumo, concept 3_we (we): 2 synonyms skipped, "
                                  "the word is \"ku'ani 'utár\""));
  // Words with spaces get one note for the whole file, whereas skipped synonyms are noted per
  // concept.
  EXPECT_TRUE(anyNoteHas(outcome, "out/yakumo-kushiro/yakumo.txt: 6 words hold spaces (the program removes them)"));
  EXPECT_EQ(outcome.summary,
            "195 meanings written, 20 synonyms skipped, 0 words reported, 163 cognate pairs");

  const std::vector<std::string> cognates = textLines(outcome.files[2].contents);
  // The single heading row makes index and pair number the same: cognates[3] is pair 3.
  ASSERT_EQ(cognates.size(), 1u + 195u);
  EXPECT_EQ(fieldsOf(cognates[0]),
            (std::vector<std::string>{"pair", "concept_id", "concept_name", "first_form",
                                      "second_form", "first_cognate_set",
                                      "second_cognate_set", "cognate"}));
  EXPECT_EQ(fieldsOf(cognates[1]), (std::vector<std::string>{"1", "1_i", "I", "ku'ani", "Ku'áni",
                                                             "i-1", "i-1", "yes"}));
  // Both forms are there but neither has a cognate set, and without sets the answer is "unknown",
  // not "no".
  EXPECT_EQ(fieldsOf(cognates[3]), (std::vector<std::string>{"3", "3_we", "we", "ku'ani 'utár",
                                                             "ci'utari", "", "", "unknown"}));
  // The last pair before 33_egg, so here pair number and concept number still agree; from the next
  // pair on they differ.
  EXPECT_EQ(fieldsOf(cognates[32]),
            (std::vector<std::string>{"32", "32_greasefat", "grease(fat)", "kírpu", "kírpo",
                                      "greasefat-1", "greasefat-1", "yes"}));
}

TEST(ListsCommand, AllConceptsKeepThePairNumbersAligned) {
  const ListsOutcome outcome =
      listsOf("yakumo", "kushiro", FormColumn::segments, ConceptSelection::all);
  const std::vector<std::string> yakumo = textLines(outcome.files[0].contents);
  const std::vector<std::string> kushiro = textLines(outcome.files[1].contents);
  ASSERT_EQ(yakumo.size(), 2u + 199u);
  ASSERT_EQ(kushiro.size(), 2u + 199u);
  EXPECT_EQ(kushiro[0], "Kushiro");
  EXPECT_EQ(kushiro[1], "199");
  // "k u a n i + u t á/a r": joined, "+" dropped, of "á/a" the sound.
  EXPECT_EQ(yakumo[4], "kuaniutar");
  // 33_egg: Yakumo "n o k", Kushiro no row at all.
  EXPECT_EQ(yakumo[2 + 32], "nok");
  // The missing word leaves an empty line instead of none, so that every later word keeps its pair
  // number in both files.
  EXPECT_EQ(kushiro[2 + 32], "");
  const std::vector<std::string> cognates = textLines(outcome.files[2].contents);
  // The missing form also gives "unknown", even though the other language has a word.
  EXPECT_EQ(fieldsOf(cognates[33]),
            (std::vector<std::string>{"33", "33_egg", "egg", "nok", "", "", "", "unknown"}));
  // The four concepts added have no Kushiro form, so they cannot give cognate pairs: 195 meanings
  // become 199, and 163 pairs stay 163.
  EXPECT_EQ(outcome.summary,
            "199 meanings written, 20 synonyms skipped, 0 words reported, 163 cognate pairs");
}

TEST(ListsCommand, BracketedValuesAreReported) {
  const ListsOutcome outcome =
      listsOf("yakumo", "kushiro", FormColumn::value, ConceptSelection::shared);
  // 73_sun: Value "(tókap-)cup", Form "cup".
  EXPECT_TRUE(anyNoteHas(outcome, "out/yakumo-kushiro/yakumo.txt: yakumo, concept 73_sun (sun): \"(tókap-)cup\" "
                                  "has round brackets (the program removes bracketed text); "
                                  "the program compares \"cup\""));
  EXPECT_TRUE(anyNoteHas(outcome, "out/yakumo-kushiro/kushiro.txt: kushiro, concept 73_sun (sun): "
                                  "\"(sirpeker)cup\" has round brackets"));
  // The number of reported words is left open but must not be zero. The space before the 0 keeps a
  // count such as 10 from matching.
  EXPECT_NE(outcome.summary.find(" words reported"), std::string::npos);
  EXPECT_EQ(outcome.summary.find(" 0 words reported"), std::string::npos);
}

// Takes each form column through the full round: the lists are made, written to a scratch folder
// and loaded by the program's own loader, then compared with the text that was written.
TEST(ListsCommand, TheProgramLoadsTheListsWordForWord) {
  TempDirectory scratch;
  for (FormColumn column : {FormColumn::form, FormColumn::segments, FormColumn::value}) {
    const ListsOutcome outcome = listsOf("yakumo", "soya", column, ConceptSelection::all);
    const WordList first = loadedList(scratch, "yakumo.txt", outcome.files[0].contents);
    const WordList second = loadedList(scratch, "soya.txt", outcome.files[1].contents);
    // Concepts without a word count too, since their empty lines are loaded as entries.
    ASSERT_EQ(wordCount(first), 199);
    ASSERT_EQ(wordCount(second), 199);
    EXPECT_EQ(first.encoding, TextEncoding::utf8);
    EXPECT_EQ(second.title, textLines(outcome.files[1].contents)[0]);
    if (column == FormColumn::form) {
      // wordAt counts from 1, so this is concept 3_we, written as "ku'ani 'utár" and loaded
      // without its space.
      EXPECT_EQ(wordAt(first, 3), "ku'ani'utár");  // its space removed
      EXPECT_EQ(wordAt(second, 1), "cókay");
    }
    if (column == FormColumn::value) {
      EXPECT_EQ(wordAt(first, 73), "cup");  // "(tókap-)cup"
    }
    // Every word the tool wrote is the one the program compares, but for
    // what cleaning takes away.
    const std::vector<std::string> lines = textLines(outcome.files[0].contents);
    for (int index = 1; index <= wordCount(first); ++index) {
      // Word 1 is on the third line, at index 2, after the title and the count.
      std::string expected = lines[static_cast<std::size_t>(index) + 1];
      // The written line goes through the same cleaning as the loaded word; comparing it raw would
      // fail on spaces and brackets.
      cleanWord(expected);
      EXPECT_EQ(wordAt(first, index), expected) << index;
    }
  }
}

// A dataset in memory: two languages, `concepts` concepts, each with one
// form per language.
Dataset generatedDataset(std::size_t concepts) {
  // Has no cognate sets and no value column, which two of the cases in Refusals rely on.
  Dataset dataset;
  dataset.title = "Generated";
  dataset.formsFile = "forms.csv";
  dataset.languages = {{"a", "", ""}, {"b", "", ""}};
  dataset.formsOfLanguage.resize(2);
  for (std::size_t c = 0; c < concepts; ++c) {
    dataset.concepts.push_back({"c" + std::to_string(c), ""});
    for (std::uint32_t language = 0; language < 2; ++language) {
      Form form;
      form.language = language;
      form.conceptIndex = static_cast<std::uint32_t>(c);
      form.form = "w";
      // The index is taken before the form is appended, so it is the place the form is about to
      // get. Concept c and language l end up at 2c + l.
      dataset.formsOfLanguage[language].push_back(static_cast<std::uint32_t>(dataset.forms.size()));
      dataset.forms.push_back(form);
    }
  }
  return dataset;
}

TEST(ListsCommand, Refusals) {
  ListsRequest request;
  // Languages 0 and 1 are "a" and "b" in the generated datasets. The request is reused by all the
  // cases below, so a field changed in one stays changed for the next.
  request.firstLanguage = 0;
  request.secondLanguage = 1;
  ListsOutcome outcome;
  std::string reason;

  // The greatest number of meanings a list can hold is still accepted; one more is refused below.
  Dataset dataset = generatedDataset(32767);
  EXPECT_TRUE(makeLists(dataset, request, outcome, &reason)) << reason;
  EXPECT_EQ(outcome.files.size(), 2u);  // no CognateTable, no cognate file
  EXPECT_NE(outcome.summary.find("no cognate sets"), std::string::npos);

  dataset = generatedDataset(32768);
  EXPECT_FALSE(makeLists(dataset, request, outcome, &reason));
  EXPECT_EQ(reason, "32768 meanings: a word list holds at most 32767");

  dataset = generatedDataset(3);
  request.column = FormColumn::value;
  EXPECT_FALSE(makeLists(dataset, request, outcome, &reason));
  EXPECT_EQ(reason, "forms.csv: the FormTable has no value column");

  // Back to the form column; otherwise the missing value column would be refused again before the
  // empty forms matter.
  request.column = FormColumn::form;
  // The odd places are the forms of language b: 1, 3 and 5 for concepts 0, 1 and 2. Emptying them
  // leaves no concept with a form in both languages.
  dataset.forms[1].form = dataset.forms[3].form = dataset.forms[5].form = "";
  EXPECT_FALSE(makeLists(dataset, request, outcome, &reason));
  EXPECT_EQ(reason, "a and b have no concept with a form in both");

}

TEST(ListsCommand, LanguageIdsAsFileNamesThatNoOtherIdGives) {
  // Escaped characters become a percent sign and their byte in hex. A dot is escaped only at the
  // start, so "../up" keeps its second dot. As the percent sign itself becomes %25, the lone "%"
  // of the empty id cannot come from another id.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"yakumo", "yakumo"}, {"../up", "%2E.%2Fup"}, {"a/b\\c", "a%2Fb%5Cc"},
      {"a_b", "a_b"}, {".hidden", "%2Ehidden"}, {"", "%"}, {"tab\there", "tab%09here"},
      {"50%", "50%25"}, {"Sôya", "Sôya"}, {"north-east", "north-east"}};
  for (const auto& [id, name] : cases) EXPECT_EQ(fileNameOfId(id), name) << id;
  // Too long for a name: cut, with a hash of the whole.
  const std::string longId(245, 'x');
  // Differs from the first id only in its last letter, far beyond the 96 bytes that are kept, so
  // only the hash can tell the two names apart.
  const std::string otherLongId = std::string(244, 'x') + "y";
  EXPECT_LE(fileNameOfId(longId).size(), 110u);
  EXPECT_NE(fileNameOfId(longId), fileNameOfId(otherLongId));
  EXPECT_EQ(fileNameOfId(longId).substr(0, 97), std::string(96, 'x') + "~");
}

TEST(ListsCommand, EveryPairHasAFolderOfItsOwn) {
  EXPECT_EQ(pairFolderName("yakumo", "kushiro"), "yakumo-kushiro");
  // The order of the languages counts, so the two directions of a pair get separate folders.
  EXPECT_EQ(pairFolderName("kushiro", "yakumo"), "kushiro-yakumo");
  // The pairs (a-b, c) and (a, b-c) would both be "a-b-c".
  EXPECT_EQ(pairFolderName("a-b", "c"), "a%2Db-c");
  EXPECT_EQ(pairFolderName("a", "b-c"), "a-b%2Dc");
  // Two names of at most 110 bytes and a dash make 221, within the 245 allowed here; 255 bytes is
  // the usual limit for one name in a file system.
  EXPECT_LE(pairFolderName(std::string(245, 'x'), std::string(245, 'y')).size(), 255u - 10u);
}

}  // namespace
}  // namespace varlune
