// varlune-cldf as a user runs it: help and version, the exit status and the
// one line on standard error for each wrong command line and each bad
// dataset, the tables and lists it writes, that it never leaves a file half
// written, and the program itself comparing the two lists it wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_files.h"
#include "support/tmux_session.h"
#include "tool_process.h"

namespace varlune::testing {
namespace {

namespace fs = std::filesystem;

// Starts varlune-cldf as a separate process inside a scratch folder and compares its exit status,
// its two output streams and the files it leaves with exact expected text. Wrong command lines and
// bad datasets are rows of tables that one loop walks, so a new case is usually one more row.
// Since the scratch folder is also the working folder, relative outputs such as "out" or "pair"
// land where namesIn can list them. Success is status 0, a fault in the data or in writing is 1,
// and a wrong command line is 2. The last test passes the written lists on to the interactive
// program in a tmux session.
const std::string leeainu = std::string(VARLUNE_SOURCE_DIR) + "/tests/data/leeainu";

// The names in a folder, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  // With an error code the iterator for a missing folder is simply at its end, so the result is an
  // empty list and no exception. An empty result therefore does not tell a missing folder from an
  // empty one.
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so without the sort the comparisons with literal lists would
  // depend on the file system.
  std::sort(names.begin(), names.end());
  return names;
}

// The text is compared as a prefix of standard output, so a row may stop before the end of the
// usage line, as the fifth one does, and the rest of the help can change freely.
struct HelpCase {
  std::vector<std::string> arguments;
  std::string firstLine;
};

TEST(CldfToolE2e, HelpAndVersionOnStandardOutput) {
  // The fifth row shows that --help wins over a bad value given after it: "--form=bad" would
  // otherwise be refused with status 2, but here the status is 0 and standard error stays empty.
  const std::vector<HelpCase> cases = {
      {{"--help"}, "Usage: varlune-cldf COMMAND [OPTIONS] ..."},
      {{"-h"}, "Usage: varlune-cldf COMMAND [OPTIONS] ..."},
      {{"languages", "--help"}, "Usage: varlune-cldf languages DATASET [OPTIONS]"},
      {{"lists", "--help"}, "Usage: varlune-cldf lists DATASET LANGUAGE1 LANGUAGE2 [OPTIONS]"},
      {{"lists", "x", "--help", "--form=bad"}, "Usage: varlune-cldf lists DATASET"},
      {{"--version"}, "varlune-cldf 1.0"},
  };
  TempDirectory scratch;
  for (const HelpCase& item : cases) {
    const ProcessOutcome run = runCldfTool(item.arguments, scratch.path.string());
    // One loop covers all rows, so each failure prints its arguments; otherwise nothing would say
    // which row failed.
    const std::string shown = ::testing::PrintToString(item.arguments);
    EXPECT_EQ(run.exitCode, 0) << shown;
    EXPECT_TRUE(run.standardOutput.starts_with(item.firstLine)) << shown << run.standardOutput;
    EXPECT_EQ(run.standardError, "") << shown;
  }
  EXPECT_TRUE(namesIn(scratch.path).empty());
}

// The test adds the program name and the line end to the message and compares the whole of
// standard error, so a second line or a changed word fails the case.
struct RefusalCase {
  std::vector<std::string> arguments;
  std::string message;  // the whole line, without "varlune-cldf: " and its end
};

TEST(CldfToolE2e, AWrongCommandLineExitsTwoWithOneLine) {
  // The hint depends on how far parsing got: the general help while no known command was read, the
  // command's own help afterwards. Refusals that come from looking up a language in the dataset
  // carry no hint.
  const std::string seeHelp = " (see varlune-cldf --help)";
  const std::string seeLanguages = " (see varlune-cldf languages --help)";
  const std::string seeLists = " (see varlune-cldf lists --help)";
  const std::string nameOne =
      ": name one of languages, lists, browse, matrix, evaluate, cognates, tree and report";
  // The option errors name --output-dir even when the user typed --out, so the two are one option,
  // while --output is unknown to lists and is not taken as a shortening. A language can be given
  // by ID, name or glottocode: "soya" and "Sôya" meet in one language and are refused as a pair,
  // and "ainu1240" is refused because three languages carry it. These lookups need the dataset,
  // yet still end with status 2.
  const std::vector<RefusalCase> cases = {
      {{}, "no command" + nameOne + seeHelp},
      {{"convert", leeainu}, "unknown command \"convert\"" + nameOne + seeHelp},
      {{"--bogus"}, "unknown option \"--bogus\": name a command first, one of languages, lists, "
                    "browse, matrix, evaluate, cognates, tree and report" + seeHelp},
      {{"languages"}, "languages needs a dataset" + seeLanguages},
      {{"languages", leeainu, "extra"}, "unexpected argument \"extra\"" + seeLanguages},
      {{"languages", leeainu, "--form", "value"}, "unknown option \"--form\"" + seeLanguages},
      {{"lists", leeainu, "yakumo"}, "lists needs a dataset and two languages" + seeLists},
      {{"lists", leeainu, "yakumo", "kushiro", "--form", "ipa"},
       "--form takes form, segments or value, not \"ipa\"" + seeLists},
      {{"lists", leeainu, "yakumo", "kushiro", "--concepts=some"},
       "--concepts takes shared or all, not \"some\"" + seeLists},
      {{"lists", leeainu, "yakumo", "kushiro", "--out"}, "--output-dir needs a value" + seeLists},
      {{"lists", leeainu, "yakumo", "kushiro", "--out="}, "--output-dir needs a value" + seeLists},
      {{"lists", leeainu, "yakumo", "kushiro", "--output", "x"},
       "unknown option \"--output\"" + seeLists},
      {{"lists", leeainu, "yakumo", "hokkaido"},
       "no language \"hokkaido\" in the dataset; its languages: yakumo (Yakumo), "
       "kushiro (Kushiro), soya (Sôya)"},
      {{"lists", leeainu, "soya", "Sôya"}, "\"soya\" and \"Sôya\" name one language, soya: name two"},
      {{"lists", leeainu, "ainu1240", "soya"},
       "\"ainu1240\" names 3 languages: yakumo (Yakumo), kushiro (Kushiro), soya (Sôya); "
       "name one by its ID"},
  };
  TempDirectory scratch;
  for (const RefusalCase& item : cases) {
    const ProcessOutcome run = runCldfTool(item.arguments, scratch.path.string());
    const std::string shown = ::testing::PrintToString(item.arguments);
    EXPECT_EQ(run.exitCode, 2) << shown;
    EXPECT_EQ(run.standardOutput, "") << shown;
    EXPECT_EQ(run.standardError, "varlune-cldf: " + item.message + "\n") << shown;
  }
  // Checked once after the loop, so a file or folder left by any refused command shows up here.
  EXPECT_TRUE(namesIn(scratch.path).empty());
}

// The message starts with a file name inside the dataset folder, or with a colon when the fault
// concerns the folder itself. The letters DIR in it stand for the dataset's path, which is known
// only at run time.
struct BadDataset {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // in the dataset folder
  std::string message;  // after "varlune-cldf: " and the folder
};

TEST(CldfToolE2e, BadDataExitsOneNamingFileAndPlace) {
  const std::string forms = "ID,Language_ID,Parameter_ID,Form\n";
  // Describes just the ID and Language_ID columns, so the required parameterReference is absent.
  // The short cldf: names must be understood as the full addresses, since the expected message
  // quotes the full form.
  const std::string formTable =
      R"({"dc:conformsTo": "cldf:FormTable", "url": "forms.csv", "tableSchema": {"columns": [)"
      R"({"name": "ID", "propertyUrl": "cldf:id"}, {"name": "Language_ID", "propertyUrl": "cldf:languageReference"}]}})";
  const std::vector<BadDataset> cases = {
      {"unterminated quote", {{"forms.csv", forms + "1,a,c,ok\n2,b,c,\"open\n3,b,c,x\n"}},
       "forms.csv:3:7: unterminated quote: the field never closes"},
      {"wrong number of fields", {{"forms.csv", forms + "1,a,c,ok\r\n2,b,c\r\n"}},
       "forms.csv:3:1: the record has 3 fields, the header 4"},
      {"missing column", {{"forms.csv", "ID,Language_ID,Form\n1,a,ok\n"}},
       "forms.csv:1: missing required column \"Parameter_ID\" (the FormTable's parameterReference)"},
      {"unknown language",
       {{"forms.csv", forms + "1,a,c,ok\n2,zz,c,no\n"}, {"languages.csv", "ID,Name\na,Alpha\n"}},
       "forms.csv:3:3: unknown language \"zz\": DIR/languages.csv does not list it"},
      {"unknown concept",
       {{"forms.csv", forms + "1,a,c,ok\n2,a,d,no\n"}, {"parameters.csv", "ID,Name\nc,see\n"}},
       "forms.csv:3:5: unknown concept \"d\": DIR/parameters.csv does not list it"},
      {"no FormTable",
       {{"cldf-metadata.json", R"({"dc:conformsTo": "http://cldf.clld.org/v1.0/terms.rdf#Wordlist", "tables": []})"}},
       "cldf-metadata.json: at /tables: the dataset has no FormTable"},
      {"required column not described",
       {{"cldf-metadata.json", R"({"dc:conformsTo": "cldf:Wordlist", "tables": [)" + formTable + "]}"},
        {"forms.csv", "ID,Language_ID\n1,a\n"}},
       "cldf-metadata.json: at /tables/0/tableSchema/columns: the FormTable has no column with "
       "the propertyUrl http://cldf.clld.org/v1.0/terms.rdf#parameterReference"},
      {"no dataset", {{"notes.txt", "nothing\n"}},
       ": no dataset here: no metadata file (*-metadata.json) and no forms.csv"},
  };
  for (const BadDataset& item : cases) {
    // A new folder for each case, so that a languages.csv or metadata file from one case cannot
    // change how the next dataset is read.
    TempDirectory scratch;
    const fs::path dataset = scratch.path / "dataset";
    fs::create_directories(dataset);
    for (const auto& [name, text] : item.files) scratch.write("dataset/" + name, text);
    // Both commands must give the same line. The languages "a" and "b" are not all in these
    // datasets, so the fault in the data has to be reported before the names are looked up.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"languages", dataset.string()},
          std::vector<std::string>{"lists", dataset.string(), "a", "b", "--out", "out"}}) {
      const ProcessOutcome run = runCldfTool(arguments, scratch.path.string());
      std::string expected = item.message;
      // Replaces the first DIR only, so a message can hold one such place.
      if (std::size_t at = expected.find("DIR"); at != std::string::npos) {
        expected.replace(at, 3, dataset.string());
      }
      EXPECT_EQ(run.exitCode, 1) << item.what;
      EXPECT_EQ(run.standardOutput, "") << item.what;
      // A slash joins folder and file name, as in DATASET/forms.csv:3:1. A message that begins
      // with a colon follows the folder directly.
      EXPECT_EQ(run.standardError, "varlune-cldf: " + dataset.string() +
                                       (expected.starts_with(":") ? "" : "/") + expected + "\n")
          << item.what;
    }
    // The lists command was given --out out, so this shows that the output folder is not created
    // before the dataset has been read without fault.
    EXPECT_FALSE(fs::exists(scratch.path / "out")) << item.what;
  }
}

TEST(CldfToolE2e, LanguagesTableOnStandardOutputOrInAFile) {
  TempDirectory scratch;
  // This run's output also serves as the expected content of the file written further down, so
  // table and file must agree byte for byte.
  const ProcessOutcome shown = runCldfTool({"languages", leeainu}, scratch.path.string());
  EXPECT_EQ(shown.exitCode, 0);
  EXPECT_EQ(shown.standardError, "");
  // Counted by hand in forms.csv: rows with a Form, concepts among them.
  EXPECT_EQ(shown.standardOutput,
            "id\tname\tglottocode\tforms\tconcepts\n"
            "yakumo\tYakumo\tainu1240\t215\t199\n"
            "kushiro\tKushiro\tainu1240\t199\t195\n"
            "soya\tSôya\tainu1240\t209\t196\n");
  // The metadata file itself names the dataset too.
  const ProcessOutcome written = runCldfTool(
      {"languages", "--output", "tables/langs.tsv", leeainu + "/cldf-metadata.json"},
      scratch.path.string());
  EXPECT_EQ(written.exitCode, 0);
  EXPECT_EQ(written.standardOutput, "");
  EXPECT_EQ(written.standardError, "");
  // Nothing in the test creates the folder "tables", so the tool has to make missing parents of
  // the output path itself.
  EXPECT_EQ(fileText(scratch.path / "tables" / "langs.tsv"), shown.standardOutput);
  // The table must be alone in its folder, so a temporary file left beside it would fail here.
  EXPECT_EQ(namesIn(scratch.path / "tables"), std::vector<std::string>{"langs.tsv"});
}

TEST(CldfToolE2e, ListsAndCognatesWrittenWithTheirSummary) {
  TempDirectory scratch;
  const ProcessOutcome run =
      runCldfTool({"lists", leeainu, "Yakumo", "KUSHIRO", "--out", "pair"}, scratch.path.string());
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(run.standardOutput, "");
  const std::vector<std::string> said = textLines(run.standardError);
  ASSERT_FALSE(said.empty());
  // Only the last line is fixed; notes may come before it. The 20 skipped synonyms agree with the
  // languages table: Yakumo has 215 forms for 199 concepts, 16 extra, and Kushiro 199 for 195, 4
  // extra.
  EXPECT_EQ(said.back(),
            "varlune-cldf: 195 meanings written, 20 synonyms skipped, 0 words reported, "
            "163 cognate pairs");
  // The languages were typed as "Yakumo" and "KUSHIRO", so matching ignores case, and the folder
  // and file names come from the IDs and not from what was typed.
  EXPECT_EQ(namesIn(scratch.path / "pair"), std::vector<std::string>{"yakumo-kushiro"});
  EXPECT_EQ(namesIn(scratch.path / "pair" / "yakumo-kushiro"),
            (std::vector<std::string>{"cognates.tsv", "kushiro.txt", "yakumo.txt"}));
  const std::vector<std::string> yakumo =
      textLines(fileText(scratch.path / "pair" / "yakumo-kushiro" / "yakumo.txt"));
  // A list is a title line, a count line and one word per line: 195 words make 197 lines. This is
  // an ASSERT because the next lines index into the result.
  ASSERT_EQ(yakumo.size(), 197u);
  EXPECT_EQ(yakumo[1], "195");
  EXPECT_EQ(yakumo[2], "ku'ani");

  // Without --out the lists go to the working folder; a second run
  // replaces them whole.
  for (int round = 0; round < 2; ++round) {
    // The two options are spelled differently on purpose of coverage: "--form=segments" in one
    // argument, "--concepts" and "all" in two. The second round finds the files of the first in
    // place and must still end with 0.
    const ProcessOutcome here = runCldfTool({"lists", leeainu, "soya", "yakumo", "--form=segments",
                                      "--concepts", "all"},
                                     scratch.path.string());
    EXPECT_EQ(here.exitCode, 0) << here.standardError;
  }
  EXPECT_EQ(namesIn(scratch.path), (std::vector<std::string>{"pair", "soya-yakumo"}));
  // The count is 199 although soya has forms for 196 concepts, so with --concepts all the list
  // also keeps a place for meanings that soya lacks.
  EXPECT_EQ(textLines(fileText(scratch.path / "soya-yakumo" / "soya.txt"))[1], "199");
  // A second pair beside the first changes nothing of it.
  const std::string first = fileText(scratch.path / "pair" / "yakumo-kushiro" / "yakumo.txt");
  // Both pairs contain a yakumo.txt. They stay apart because each pair has a folder named after
  // its two IDs, which the comparison with the saved text confirms.
  const ProcessOutcome other =
      runCldfTool({"lists", leeainu, "yakumo", "soya", "--out", "pair"}, scratch.path.string());
  EXPECT_EQ(other.exitCode, 0) << other.standardError;
  EXPECT_EQ(namesIn(scratch.path / "pair"),
            (std::vector<std::string>{"yakumo-kushiro", "yakumo-soya"}));
  EXPECT_EQ(fileText(scratch.path / "pair" / "yakumo-kushiro" / "yakumo.txt"), first);
}

TEST(CldfToolE2e, NoFileIsLeftHalfWritten) {
  TempDirectory scratch;
  const fs::path out = scratch.path / "out" / "yakumo-kushiro";
  // A folder in the file's place makes the write fail whoever runs the test; permission bits would
  // not stop root.
  fs::create_directories(out / "kushiro.txt");  // a folder where a list should go
  // The other list already exists and could be written without trouble. A tool that replaced the
  // files one after the other might change it before meeting the folder, so its old text must
  // survive.
  scratch.write("out/yakumo-kushiro/yakumo.txt", "an older list\n1\nword\n");
  const ProcessOutcome run =
      runCldfTool({"lists", leeainu, "yakumo", "kushiro", "--out", "out"}, scratch.path.string());
  EXPECT_EQ(run.exitCode, 1);
  // The path appears as it was given to --out, relative to the working folder.
  EXPECT_EQ(run.standardError,
            "varlune-cldf: cannot write out/yakumo-kushiro/kushiro.txt: it is a folder\n");
  // Nothing replaced, nothing new, no temporary file left behind.
  EXPECT_EQ(namesIn(out), (std::vector<std::string>{"kushiro.txt", "yakumo.txt"}));
  EXPECT_EQ(fileText(out / "yakumo.txt"), "an older list\n1\nword\n");

  // A table file that cannot be made leaves nothing either.
  scratch.write("plain", "a file, not a folder\n");
  // The parent "plain" is a file, so the output folder cannot be made. The message is held to one
  // line, but its wording is left open.
  const ProcessOutcome table =
      runCldfTool({"languages", leeainu, "--output", "plain/langs.tsv"}, scratch.path.string());
  EXPECT_EQ(table.exitCode, 1);
  EXPECT_EQ(textLines(table.standardError).size(), 1u);
  EXPECT_EQ(fileText(scratch.path / "plain"), "a file, not a folder\n");
}

TEST(CldfToolE2e, TheProgramComparesTheListsItWrote) {
  TempDirectory scratch;
  // Without --out the pair goes to the working folder, which is where the program is started
  // below. The rest of the test needs these files, hence the ASSERT.
  const ProcessOutcome run =
      runCldfTool({"lists", leeainu, "yakumo", "kushiro"}, scratch.path.string());
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  TmuxSession session;
  startProgram(session, 80, 25, scratch.path.string());
  // Waits for the prompt before typing, because keys sent before the program reads its input could
  // be lost.
  ASSERT_TRUE(waitForText(session, "The first wordlist is in file:"));
  typeText(session, "yakumo-kushiro/yakumo.txt");
  pressKeys(session, "Enter");
  typeText(session, "yakumo-kushiro/kushiro.txt");
  pressKeys(session, "Enter");
  // The longer limit leaves time for both lists to be read and the first pair to be shown on a
  // slow machine.
  ASSERT_TRUE(waitForText(session, "(word pair #1, pass #1)", std::chrono::seconds(20)));
  EXPECT_TRUE(waitForText(session, "ku'ani/Ku'"));
  // Pair 3 is "ku'ani 'utár" against "ci'utari", the space removed.
  typeText(session, "J");
  typeText(session, "3");
  pressKeys(session, "Enter");
  EXPECT_TRUE(waitForText(session, "(word pair #3, pass #1)"));
  EXPECT_TRUE(waitForText(session, "ku'ani'ut"));
  typeText(session, "Q");
  typeText(session, "Q");
  // An exit status of 0 after the two Q keys shows that the program ended by itself and did not
  // crash or hang.
  EXPECT_EQ(waitForExit(session), 0);
}

}  // namespace
}  // namespace varlune::testing
