// The matrix subcommand in process: its command line, the languages it
// takes, what it writes for a dataset with a pair that shares no meaning, and
// the experts' counts on the leeainu fixture against the cognate table.
#include "tools/cldf/matrix_command.h"

#include <gtest/gtest.h>

#include "support/matrix/matrix_parsers.h"
#include "support/temp_files.h"
#include "tools/cldf/cldf_tool.h"
#include "tools/cldf/matrix_threads.h"
#include "tools/common/command_parse.h"

namespace varlune {
namespace {

const std::string leeainu = std::string(VARLUNE_SOURCE_DIR) + "/tests/data/leeainu";

struct CommandLineCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* reasonHolds;  // "" for a good command line
};

// GoogleTest finds this function by argument-dependent lookup and shows the case's name when a
// case fails, in place of the raw bytes of the struct.
void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

// The arguments after "matrix" read by varlune-cldf's table, then made
// into the matrix's record.
bool parseMatrixCommandLine(const std::vector<std::string>& arguments, MatrixCommandLine& line,
                            std::string* err) {
  static const ToolSpec tool = cldfToolSpec();
  // The subcommand's name has to come first, because the tool's table is given the whole command
  // line, subcommand included.
  std::vector<std::string> all = {"matrix"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  const ParsedCommandLine parsed = parseCommandLine(tool, all);
  // A line can be refused in two places: here by the option table, which leaves the caller's
  // record untouched, or below by matrixLineOf. Either way the caller gets false and a reason in
  // err.
  if (parsed.outcome != CommandLineOutcome::run) {
    *err = parsed.fault;
    return false;
  }
  return matrixLineOf(parsed.line, line, err);
}

class MatrixCommandLineCases : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(MatrixCommandLineCases, ParsesOrRefusesWithTheReason) {
  MatrixCommandLine line;
  std::string reason;
  const bool parsed = parseMatrixCommandLine(GetParam().arguments, line, &reason);
  // An empty reason stands for success. Searching any text for "" finds it at position 0, so the
  // second check holds by itself for a good line. For a refused one it demands that the message
  // contain the expected words.
  const std::string expected = GetParam().reasonHolds;
  EXPECT_EQ(parsed, expected.empty()) << reason;
  EXPECT_NE(reason.find(expected), std::string::npos) << reason;
}

// Numbers are tried just outside their range: 3 for a pass from 1 to 2, 81 for a match from 0 to
// 80, 0 for the threads. "Everything" mixes "--option value" with "--option=value", so both
// spellings are read in one line. The last argument makes each case's name part of the test's
// name, so names must differ and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Matrix, MatrixCommandLineCases,
    ::testing::Values(
        CommandLineCase{"Everything", {"d", "--languages", "a,b", "--form", "segments",
                                       "--pass", "1", "--minimum-match=0", "--format",
                                       "tsv", "--expert", "--threads", "3", "--output", "m.tsv"},
                        ""},
        CommandLineCase{"NoDataset", {"--pass", "2"}, "needs a dataset"},
        CommandLineCase{"TwoDatasets", {"d", "e"}, "unexpected argument \"e\""},
        CommandLineCase{"UnknownOption", {"d", "--colour"}, "unknown option \"--colour\""},
        CommandLineCase{"ValueMissing", {"d", "--format"}, "--format needs a value"},
        CommandLineCase{"PassThree", {"d", "--pass", "3"}, "--pass takes a whole number from 1 to 2"},
        CommandLineCase{"MatchTooHigh", {"d", "--minimum-match", "81"}, "from 0 to 80"},
        CommandLineCase{"MatchNoNumber", {"d", "--minimum-match", "5x"}, "not \"5x\""},
        CommandLineCase{"NoThreads", {"d", "--threads", "0"}, "--threads takes"},
        CommandLineCase{"BadFormat", {"d", "--format", "csv"}, "--format takes phylip, phylip-strict, nexus, square, pairs or tsv, not \"csv\""},
        CommandLineCase{"BadForm", {"d", "--form", "gloss"}, "form, segments or value"},
        CommandLineCase{"EmptyLanguage", {"d", "--languages", "a,,b"}, "empty name"}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

TEST(MatrixCommandLine, ValuesAndDefaults) {
  MatrixCommandLine line;
  std::string reason;
  ASSERT_TRUE(parseMatrixCommandLine({"d", "--languages=a,b,c", "--pass=1", "--threads=8"},
                                     line, &reason));
  EXPECT_EQ(line.dataset, "d");
  EXPECT_EQ(line.languages, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(line.settings.passNumber, 1);
  // Not given on the command line, so this is the default; the same goes for the column and the
  // expert flag below.
  EXPECT_EQ(line.settings.minimumMatch, 50);
  EXPECT_EQ(line.threads, 8);
  EXPECT_EQ(line.column, FormColumn::form);
  EXPECT_FALSE(line.expert);
  // After "--" a word with a leading dash is taken as the dataset. The record from the first parse
  // is used again on purpose: its pass was 1, so finding 2 below shows that a parse puts the
  // defaults back and keeps nothing from an earlier line.
  ASSERT_TRUE(parseMatrixCommandLine({"--", "-odd-name"}, line, &reason));
  EXPECT_EQ(line.dataset, "-odd-name");
  EXPECT_EQ(line.settings.passNumber, 2);
}

TEST(MatrixCommandLine, FormatFromTheOptionOrTheFileAndTheExpertFileBesideIt) {
  MatrixCommandLine line;
  EXPECT_EQ(chosenFormat(line), MatrixFormat::phylip);
  line.outputFile = "out/ainu.nex";
  EXPECT_EQ(chosenFormat(line), MatrixFormat::nexus);
  line.outputFile = "ainu.tsv";
  EXPECT_EQ(chosenFormat(line), MatrixFormat::pairs);
  // The output file still ends in .tsv here, so getting NEXUS shows that a format given by option
  // wins over the file's ending.
  line.formatGiven = true;
  line.format = MatrixFormat::nexus;
  EXPECT_EQ(chosenFormat(line), MatrixFormat::nexus);
  // The word goes in before the file's ending, or at the end of a name that has none. A dot in a
  // folder's name must not be taken for the ending: "a.b/m.phy" keeps its folder as it is.
  EXPECT_EQ(expertFileName("out/ainu.nex"), "out/ainu.expert.nex");
  EXPECT_EQ(expertFileName("ainu"), "ainu.expert");
  EXPECT_EQ(expertFileName("a.b/m.phy"), "a.b/m.expert.phy");
}

// Three languages: "north" and "south" share no meaning; "middle" shares
// with both. No metadata file, the default names.
struct HandMadeDataset {
  // Held as a member so that tests can also build output paths in the same folder.
  testing::TempDirectory scratch;
  Dataset dataset;
  HandMadeDataset() {
    scratch.write("languages.csv", "ID,Name\nnorth,North\nmiddle,Middle\nsouth,South\n");
    scratch.write("parameters.csv", "ID,Name\nwater,water\nfire,fire\nstone,stone\n");
    // The row n3 has an empty form, so north has no word for stone even though it has a row for
    // it. South has a word for stone alone, which leaves north and south with nothing in common,
    // while north and middle share water and fire, and middle and south share stone.
    scratch.write("forms.csv",
                  "ID,Language_ID,Parameter_ID,Form\n"
                  "n1,north,water,wasser\n"
                  "n2,north,fire,feuer\n"
                  "n3,north,stone,\n"
                  "m1,middle,water,water\n"
                  "m2,middle,fire,fire\n"
                  "m3,middle,stone,stone\n"
                  "s1,south,stone,steen\n");
    // Water and stone each have one set across the languages that have a word for them; fire is
    // split into two sets. That gives north and middle one cognate meaning out of two.
    scratch.write("cognates.csv",
                  "ID,Form_ID,Cognateset_ID\nc1,n1,water-1\nc2,m1,water-1\nc3,n2,fire-1\n"
                  "c4,m2,fire-2\nc5,m3,stone-1\nc6,s1,stone-1\n");
    DatasetError error;
    // A constructor cannot use the ASSERT macros, since they return from the function; a failed
    // read is therefore reported and the test goes on.
    EXPECT_TRUE(readDataset(scratch.path.string(), dataset, &error))
        << describeDatasetError(error);
  }
};

// Takes the command's own path from a command line to the counts: choose the languages, gather the
// words of each in the chosen column, compare every pair. The dataset is the one passed in, and
// the thread count in the line is not passed on. Pairs are indexed by the order of the chosen
// languages, so tests check that order before they look up a pair.
LanguagePairTable tableOf(const Dataset& dataset, const MatrixCommandLine& line) {
  std::vector<std::uint32_t> chosen;
  std::string err;
  EXPECT_TRUE(chooseMatrixLanguages(dataset, line, chosen, &err)) << err;
  std::vector<MatrixLanguage> languages;
  for (std::uint32_t language : chosen)
    languages.push_back(matrixLanguageOf(dataset, language, line.column));
  const LanguagePairTable table = compareAllPairs(dataset, languages, line.settings, 2, &err);
  EXPECT_EQ(err, "");
  return table;
}

// For lines that must parse. The "d" that callers pass merely satisfies the need for a dataset
// argument; the tests hand over their data separately.
MatrixCommandLine lineWith(const std::vector<std::string>& arguments) {
  MatrixCommandLine line;
  std::string err;
  EXPECT_TRUE(parseMatrixCommandLine(arguments, line, &err)) << err;
  return line;
}

TEST(MatrixCommand, APairWithoutSharedMeaningLeavesALanguageOutOfNexusAndIsRefusedInPhylip) {
  const HandMadeDataset hand;
  const LanguagePairTable table = tableOf(hand.dataset, lineWith({"d"}));
  ASSERT_EQ(table.languages, (std::vector<std::string>{"north", "middle", "south"}));
  EXPECT_EQ(table.pairs[languagePairIndex(3, 0, 1)].sharedMeanings, 2);
  EXPECT_EQ(table.pairs[languagePairIndex(3, 0, 2)].sharedMeanings, 0);
  EXPECT_EQ(table.pairs[languagePairIndex(3, 1, 2)].sharedMeanings, 1);

  MatrixOutputs outputs;
  std::string err;
  // With no output file the matrix goes to standardOutput. Leaving out either north or south would
  // remove the gap; south, the later one, goes, and north and middle remain with a distance
  // between them.
  ASSERT_TRUE(matrixOutputsOf(table, lineWith({"d", "--format", "nexus"}), outputs, &err))
      << err;
  DistanceMatrix nexus;
  ASSERT_TRUE(testing::parseNexus(outputs.standardOutput, nexus, &err)) << err;
  EXPECT_EQ(nexus.labels, (std::vector<std::string>{"north", "middle"}));
  EXPECT_TRUE(distanceAt(nexus, 0, 1).has_value());
  // A question mark is how the NEXUS writer shows a missing distance, so none may be left once
  // south is gone.
  EXPECT_EQ(outputs.standardOutput.find('?'), std::string::npos);
  EXPECT_EQ(outputs.notes,
            (std::vector<std::string>{
                "north and south share no meaning: no distance (one of them left out)",
                "south is left out of the NEXUS matrix, which holds no missing distance"}));

  // PHYLIP is the default format. The same table that NEXUS accepts by dropping a language is
  // refused here, and the message has to name the pair.
  EXPECT_FALSE(matrixOutputsOf(table, lineWith({"d"}), outputs, &err));
  EXPECT_NE(err.find("north and south share no meaning, and PHYLIP has no missing value"),
            std::string::npos)
      << err;

  // The outputs record still holds the NEXUS text from above. Four rows, a header and three pairs,
  // also show that a call replaces the earlier text instead of adding to it.
  ASSERT_TRUE(matrixOutputsOf(table, lineWith({"d", "--format", "tsv"}), outputs, &err));
  const auto rows = testing::parseTsv(outputs.standardOutput);
  ASSERT_EQ(rows.size(), 4u);
  // Pairs run 0-1, 0-2, 1-2 below the header, so row 2 is north and south. The counts are written
  // as zeros, but the distance is empty, since 0 or 1 would claim a result.
  EXPECT_EQ(rows[2], (std::vector<std::string>{"north", "south", "0", "0", "0", "0", ""}));

  ASSERT_TRUE(matrixOutputsOf(table, lineWith({"d", "--format", "square"}), outputs, &err));
  const auto square = testing::parseTsv(outputs.standardOutput);
  ASSERT_EQ(square.size(), 4u);
  EXPECT_EQ(square[0], (std::vector<std::string>{"", "north", "middle", "south"}));
  EXPECT_EQ(square[1][3], "") << "a missing distance is an empty cell";
}

TEST(MatrixCommand, LeavingOutALanguageMakesThePhylipMatrixWhole) {
  const HandMadeDataset hand;
  // Names match whatever their case, and the matrix follows the order of the option, not that of
  // the dataset. The labels are still the dataset's ids, so "SOUTH" comes out as "south". These
  // two share stone, so no distance is missing.
  const MatrixCommandLine line = lineWith({"d", "--languages", "SOUTH,Middle"});
  const LanguagePairTable table = tableOf(hand.dataset, line);
  ASSERT_EQ(table.languages, (std::vector<std::string>{"south", "middle"}));
  MatrixOutputs outputs;
  std::string err;
  ASSERT_TRUE(matrixOutputsOf(table, line, outputs, &err)) << err;
  DistanceMatrix phylip;
  ASSERT_TRUE(testing::parsePhylip(outputs.standardOutput, phylip, &err)) << err;
  EXPECT_EQ(phylip.labels, table.languages);
  EXPECT_TRUE(outputs.notes.empty());
}

TEST(MatrixCommand, ExpertMatrixGoesBesideTheFileWithItsMissingPairsNoted) {
  const HandMadeDataset hand;
  // No format is given, so the .nex ending picks NEXUS for both files.
  const MatrixCommandLine line =
      lineWith({"d", "--expert", "--output", (hand.scratch.path / "m.nex").string()});
  const LanguagePairTable table = tableOf(hand.dataset, line);
  // north-middle: water in one set, fire in two: 1 of 2 judged meanings.
  EXPECT_EQ(table.pairs[languagePairIndex(3, 0, 1)].judgedMeanings, 2);
  EXPECT_EQ(table.pairs[languagePairIndex(3, 0, 1)].cognatePairs, 1);
  MatrixOutputs outputs;
  std::string err;
  ASSERT_TRUE(matrixOutputsOf(table, line, outputs, &err)) << err;
  ASSERT_EQ(outputs.files.size(), 2u);
  EXPECT_EQ(outputs.files[1].path, (hand.scratch.path / "m.expert.nex").string());
  DistanceMatrix expert;
  ASSERT_TRUE(testing::parseNexus(outputs.files[1].contents, expert, &err)) << err;
  EXPECT_EQ(expert.labels, (std::vector<std::string>{"north", "middle"}))
      << "the language left out of one matrix is left out of both";
  EXPECT_NEAR(*distanceAt(expert, 0, 1), 0.5, 1e-9);
  // Nothing of these few words is judged related: the program's distances
  // are all 1, and a constant has no correlation.
  EXPECT_EQ(outputs.notes.back(),
            "the program's and the experts' distances cannot be correlated: one of them does "
            "not vary over the 2 language pairs that have both");
}

TEST(MatrixCommand, PhylipRefusesAnExpertDistanceThatIsMissingSayingWhy) {
  LanguagePairTable table;
  table.languages = {"a", "b"};
  // In order: shared, related, unsure, not related, judged, cognate. The program's distance
  // exists, 1 - 2/4 = 0.5, so the refusal can come from the experts' matrix alone.
  table.pairs = {{4, 2, 1, 1, 0, 0}};  // shared meanings, but none judged
  MatrixOutputs outputs;
  std::string err;
  EXPECT_FALSE(matrixOutputsOf(table, lineWith({"d", "--expert", "--output", "m.phy"}), outputs,
                               &err));
  EXPECT_EQ(err,
            "the experts' matrix: a and b have no shared meaning that the experts judged, and "
            "PHYLIP has no missing value; leave one of them out with --languages, or choose "
            "--format nexus, square or pairs");
}

TEST(MatrixCommand, LanguagesNamedWrongTwiceOrTooFewAreRefused) {
  const HandMadeDataset hand;
  std::vector<std::uint32_t> chosen;
  std::string err;
  EXPECT_FALSE(chooseMatrixLanguages(hand.dataset, lineWith({"d", "--languages", "north,west"}),
                                     chosen, &err));
  EXPECT_EQ(err,
            "--languages: no language \"west\" in the dataset; its languages: north (North), "
            "middle (Middle), south (South)");
  // The first name is an id and the second a display name, yet both lead to one language.
  // Duplicates are therefore judged by the language found, not by the text typed, and the message
  // gives its id.
  EXPECT_FALSE(chooseMatrixLanguages(
      hand.dataset, lineWith({"d", "--languages", "north,North"}), chosen, &err));
  EXPECT_EQ(err, "--languages names north twice");
  EXPECT_FALSE(
      chooseMatrixLanguages(hand.dataset, lineWith({"d", "--languages", "north"}), chosen, &err));
  EXPECT_EQ(err, "a matrix needs at least two languages; --languages names 1 language");
}

// The experts' counts of two varieties, worked out by hand from the
// fixture's forms.csv and cognates.csv: per concept the first form with
// text of each, judged when both forms have a cognate set, cognate when
// they share one.
TEST(MatrixCommand, ExpertCountsOnLeeainuAsCountedFromTheCognateTable) {
  Dataset dataset;
  DatasetError error;
  ASSERT_TRUE(readDataset(leeainu, dataset, &error)) << describeDatasetError(error);
  const LanguagePairTable table = tableOf(dataset, lineWith({"d", "--expert"}));
  ASSERT_EQ(table.languages, (std::vector<std::string>{"yakumo", "kushiro", "soya"}));
  // The positions refer to the language order asserted above. Each count is a subset of the one
  // before: yakumo and kushiro share 195 concepts, 187 of them have a cognate set on both sides,
  // and 163 of those agree.
  struct Expected {
    std::size_t first, second;
    int shared, judged, cognate;
  };
  for (const Expected& expected : {Expected{0, 1, 195, 187, 163}, Expected{0, 2, 196, 191, 162},
                                   Expected{1, 2, 192, 183, 155}}) {
    const LanguagePairCounts& counts =
        table.pairs[languagePairIndex(3, expected.first, expected.second)];
    EXPECT_EQ(counts.sharedMeanings, expected.shared);
    EXPECT_EQ(counts.judgedMeanings, expected.judged);
    EXPECT_EQ(counts.cognatePairs, expected.cognate);
  }
  const DistanceMatrix expert = distanceMatrixOf(table, DistanceKind::expert);
  // The divisor is the judged meanings, not the shared ones: 1 - 163/187 is about 0.1283, whereas
  // dividing by 195 would give about 0.1641.
  EXPECT_NEAR(*distanceAt(expert, 0, 1), 1.0 - 163.0 / 187.0, 1e-12);
}

}  // namespace
}  // namespace varlune
