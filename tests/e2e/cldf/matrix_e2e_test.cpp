// `varlune-cldf matrix` as a user runs it: leeainu to PHYLIP and NEXUS files
// read back as a tree program reads them, the experts' matrix beside them,
// the same bytes on 1 and 8 threads, the progress line only on a terminal,
// and each fault one line with its exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/matrix/generated_dataset.h"
#include "support/matrix/matrix_parsers.h"
#include "support/temp_files.h"
#include "tool_process.h"

namespace varlune {
namespace {

using testing::ErrorStream;
using testing::fileText;
using testing::ProcessOutcome;
using testing::TempDirectory;

// Runs from the source tree with standard error on a pipe unless a test asks for a terminal. The
// datasets and output files below are named by absolute path, so the working directory does not
// decide what is read or written.
ProcessOutcome runTool(const std::vector<std::string>& arguments,
                       ErrorStream errorStream = ErrorStream::pipe) {
  return testing::runCldfTool(arguments, VARLUNE_SOURCE_DIR, errorStream);
}
const std::string leeainu = std::string(VARLUNE_SOURCE_DIR) + "/tests/data/leeainu";
const std::vector<std::string> leeainuIds = {"yakumo", "kushiro", "soya"};

// Cells are stored row by row, so with three labels row 1, column 2 is index 1 * 3 + 2 = 5. A
// missing value records a failure and yields -1 instead of stopping the test; that lies outside
// the 0 to 1 range of a distance, so the caller's own checks fail too. Row and column must be
// below the number of labels.
double cell(const DistanceMatrix& matrix, std::size_t row, std::size_t column) {
  const std::optional<double> value = matrix.cells[row * matrix.labels.size() + column];
  EXPECT_TRUE(value.has_value()) << row << "," << column;
  return value.value_or(-1);
}

// Walks the full square, both triangles, so each pair is compared with its mirror cell. The
// comparisons are exact, without a tolerance: a writer that formats the two triangles differently
// would fail here.
void expectSquareDistances(const DistanceMatrix& matrix) {
  const std::size_t size = matrix.labels.size();
  for (std::size_t row = 0; row < size; ++row) {
    EXPECT_EQ(cell(matrix, row, row), 0.0);
    for (std::size_t column = 0; column < size; ++column) {
      EXPECT_EQ(cell(matrix, row, column), cell(matrix, column, row));
      EXPECT_GE(cell(matrix, row, column), 0.0);
      EXPECT_LE(cell(matrix, row, column), 1.0);
    }
  }
}

TEST(MatrixTool, LeeainuToPhylipAndNexusReadBackAlike) {
  const TempDirectory scratch;
  const std::filesystem::path phylipFile = scratch.path / "ainu.phy";
  // No --format is given, yet the file must parse as PHYLIP. With --output the matrix goes to the
  // file alone, hence the empty standard output checked below.
  const ProcessOutcome phylip = runTool({"matrix", leeainu, "--output", phylipFile.string()});
  ASSERT_EQ(phylip.exitCode, 0) << phylip.standardError;
  EXPECT_EQ(phylip.standardOutput, "");
  // Three languages make 3 * 2 / 2 = 3 pairs. No setting was passed, so the text in parentheses
  // also pins the defaults: the program's verdict, segments, pass 2 and minimum match 50. Changing
  // a default breaks this line.
  EXPECT_EQ(testing::textLines(phylip.standardError),
            (std::vector<std::string>{"varlune-cldf: 3 language pairs of 3 languages compared "
                                      "(program, segments, pass 2, minimum match 50)"}));
  DistanceMatrix fromPhylip;
  std::string err;
  ASSERT_TRUE(testing::parsePhylip(fileText(phylipFile), fromPhylip, &err)) << err;
  EXPECT_EQ(fromPhylip.labels, leeainuIds);
  expectSquareDistances(fromPhylip);

  // The test never creates the folder "out", so the tool has to make it. The .nex extension is
  // what selects NEXUS, as no --format is passed.
  const std::filesystem::path nexusFile = scratch.path / "out" / "ainu.nex";
  const ProcessOutcome nexus =
      runTool({"matrix", leeainu, "--expert", "--output", nexusFile.string()});
  ASSERT_EQ(nexus.exitCode, 0) << nexus.standardError;
  DistanceMatrix fromNexus;
  ASSERT_TRUE(testing::parseNexus(fileText(nexusFile), fromNexus, &err)) << err;
  EXPECT_EQ(fromNexus.labels, leeainuIds);
  // The nine cells are the 3 x 3 square in the same label order. Equality is exact, so both
  // writers must keep the same digits; a different rounding in one format would show up here.
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(fromNexus.cells[i], fromPhylip.cells[i]);

  // The experts' matrix: yakumo and kushiro share a cognate set in 163 of
  // the 187 meanings both have a judged form for (counted in cognates.csv).
  DistanceMatrix expert;
  // The experts' matrix lands beside the main one, with ".expert" put before the extension:
  // ainu.nex gives ainu.expert.nex.
  ASSERT_TRUE(testing::parseNexus(fileText(scratch.path / "out" / "ainu.expert.nex"), expert,
                                  &err))
      << err;
  EXPECT_EQ(expert.labels, leeainuIds);
  // The experts' distance is one minus the share of judged meanings that are cognate: 1 - 163/187
  // = 24/187, about 0.1283. The tolerance of 5e-5 is half a unit in the fourth decimal, enough for
  // a value rounded to four places and no more.
  EXPECT_NEAR(cell(expert, 0, 1), 1.0 - 163.0 / 187.0, 5e-5);
  EXPECT_NEAR(cell(expert, 0, 2), 1.0 - 162.0 / 191.0, 5e-5);
  EXPECT_NEAR(cell(expert, 1, 2), 1.0 - 155.0 / 183.0, 5e-5);
  const std::vector<std::string> messages = testing::textLines(nexus.standardError);
  // With --expert the correlation comes first and one further message follows. The size is
  // asserted before indexing, so a lost message ends the test here and shows the whole of standard
  // error.
  ASSERT_EQ(messages.size(), 2u) << nexus.standardError;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. The correlation figure itself is not pinned, only the words around it.
  EXPECT_EQ(messages[0].rfind("varlune-cldf: Pearson correlation of the program's and the "
                              "experts' distances: ", 0),
            0u)
      << messages[0];
  EXPECT_NE(messages[0].find(" over 3 language pairs"), std::string::npos);
}

TEST(MatrixTool, TsvOnStandardOutputCountsEveryVerdict) {
  // "Soya" differs in case from the id soya, and the two names come in the reverse of the
  // dataset's order. The row checked below shows that lookup ignores case, that ids are printed as
  // the dataset spells them, and that the pair follows the order of the option.
  const ProcessOutcome run = runTool({"matrix", leeainu, "--format", "tsv", "--expert",
                                     "--pass", "1", "--languages", "Soya,yakumo"});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const auto rows = testing::parseTsv(run.standardOutput);
  // Two languages make a single pair, so the table is the header and one row.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"language_1", "language_2", "shared_meanings",
                                               "related", "unsure", "not_related", "distance",
                                               "expert_cognate_pairs", "expert_distance"}));
  ASSERT_EQ(rows[1].size(), 9u);
  EXPECT_EQ(rows[1][0], "soya");
  EXPECT_EQ(rows[1][1], "yakumo");
  EXPECT_EQ(rows[1][2], "196");
  // The three verdict counts must add up to the 196 shared meanings, so no meaning is dropped or
  // counted twice. The split between them is left open, which lets the verdicts change without
  // breaking this test.
  EXPECT_EQ(std::stoi(rows[1][3]) + std::stoi(rows[1][4]) + std::stoi(rows[1][5]), 196);
  // The experts' columns rest on fewer meanings than the program's: 162 cognate pairs out of the
  // 191 judged ones used in the test above, not out of 196. That gives 1 - 162/191 = 0.1518.
  EXPECT_EQ(rows[1][7], "162");
  EXPECT_EQ(rows[1][8], "0.1518");
}

// A dataset large enough that its pairs take a while and spread over threads.
struct GeneratedFolder {
  TempDirectory scratch;
  // The folder member is constructed before this body runs, so the dataset has somewhere to go.
  // The tests read it through path() and pass it to the tool as an ordinary dataset.
  explicit GeneratedFolder(int languages, int concepts) {
    testing::writeDatasetFolder(testing::generateDataset(languages, concepts),
                                scratch.path.string());
  }
  std::string path() const { return scratch.path.string(); }
};

// 24 languages give 24 * 23 / 2 = 276 pairs. The two runs differ only in --threads, so a
// difference in the bytes means that the order in which pairs finish has leaked into the output.
TEST(MatrixTool, OneAndEightThreadsWriteTheSameBytes) {
  const GeneratedFolder dataset(24, 80);
  for (const char* format : {"tsv", "nexus"}) {
    // TSV holds the experts' columns too; NEXUS on standard output has no
    // file to put the experts' matrix beside.
    const std::string expert = format == std::string("tsv") ? "--expert" : "--pass=2";
    const ProcessOutcome one = runTool({"matrix", dataset.path(), "--format", format, expert,
                                       "--threads", "1"});
    const ProcessOutcome eight = runTool({"matrix", dataset.path(), "--format", format, expert,
                                         "--threads", "8"});
    ASSERT_EQ(one.exitCode, 0) << one.standardError;
    ASSERT_EQ(eight.exitCode, 0) << eight.standardError;
    // Two empty outputs would also be equal; the size check rules that out before the comparison
    // means anything.
    EXPECT_GT(one.standardOutput.size(), 1000u);
    EXPECT_EQ(one.standardOutput, eight.standardOutput) << format;
    // Notes and the closing message must not depend on the thread count either, neither in wording
    // nor in order.
    EXPECT_EQ(one.standardError, eight.standardError) << format;
  }
}

TEST(MatrixTool, ProgressOnlyWhenStandardErrorIsATerminal) {
  const GeneratedFolder dataset(40, 100);  // 780 pairs
  // The line shows from the start (not after half a second), whatever the
  // machine's speed.
  const std::vector<std::string> arguments = {"/usr/bin/env", "VARLUNE_PROGRESS_DELAY_MS=0",
                                              VARLUNE_CLDF_BINARY, "matrix", dataset.path(),
                                              "--format", "tsv", "--threads", "1"};
  const ProcessOutcome piped = testing::runProcess(arguments, VARLUNE_SOURCE_DIR);
  ASSERT_EQ(piped.exitCode, 0) << piped.standardError;
  EXPECT_EQ(piped.standardError.find("comparing language pairs"), std::string::npos);
  // A carriage return is what redraws a progress line, so its absence shows that no part of one
  // reached the pipe, whatever its wording.
  EXPECT_EQ(piped.standardError.find('\r'), std::string::npos);

  // The same arguments again; only the kind of standard error differs, so it alone must switch the
  // progress line on.
  const ProcessOutcome shown =
      testing::runProcess(arguments, VARLUNE_SOURCE_DIR, ErrorStream::terminal);
  ASSERT_EQ(shown.exitCode, 0) << shown.standardError;
  EXPECT_NE(shown.standardError.find("\rvarlune-cldf: comparing language pairs ["),
            std::string::npos)
      << shown.standardError;
  // The total in the counter is the number of pairs, 40 * 39 / 2 = 780. How many are done at any
  // moment depends on timing, so that figure is not checked.
  EXPECT_NE(shown.standardError.find("/780, "), std::string::npos);
  // The line is wiped before the closing message, and the data is the same.
  EXPECT_NE(shown.standardError.find("\r\x1b[Kvarlune-cldf: 780 language pairs"),
            std::string::npos);
  EXPECT_EQ(shown.standardOutput, piped.standardOutput);
}

// One wrong call and what must come of it. An argument that is exactly OUT stands for an output
// file in the test's scratch folder, and messageHolds is a part of the message, not the whole
// line.
struct FaultCase {
  const char* name;
  std::vector<std::string> arguments;  // after "matrix"; @ stands for leeainu
  int exitCode;
  const char* messageHolds;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaultCase. Without it a failing case would be printed as raw bytes instead of by name.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class MatrixToolFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(MatrixToolFaults, OneClearLineAndTheExitStatusAndNoFile) {
  const TempDirectory scratch;
  std::vector<std::string> arguments = {"matrix"};
  // Placeholders are replaced only where they are the whole argument, because the scratch path is
  // not known until the test runs, long after the table of cases was built.
  for (const std::string& argument : GetParam().arguments)
    arguments.push_back(argument == "@" ? leeainu
                                        : argument == "OUT" ? (scratch.path / "m.out").string()
                                                            : argument);
  const ProcessOutcome run = runTool(arguments);
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.standardError;
  const std::vector<std::string> lines = testing::textLines(run.standardError);
  ASSERT_EQ(lines.size(), 1u) << run.standardError;
  EXPECT_NE(lines[0].find(GetParam().messageHolds), std::string::npos) << lines[0];
  EXPECT_EQ(run.standardOutput, "");
  // The scratch folder starts empty and must end so: a run that fails may not leave a partial
  // output file. Cases without OUT never name the folder, so for them this holds trivially.
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path));
}

// Status 2 marks a wrong command line and 1 a dataset that cannot be read. Naming a single
// language is therefore 2, while a dataset that holds just one is 1 in a later test, with the same
// opening words. The case names become test names, so they must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Matrix, MatrixToolFaults,
    ::testing::Values(
        FaultCase{"UnknownLanguage", {"@", "--languages", "yakumo,sakhalin", "--output", "OUT"},
                  2, "no language \"sakhalin\" in the dataset; its languages: yakumo (Yakumo), "
                     "kushiro (Kushiro), soya (Sôya)"},
        FaultCase{"PassThree", {"@", "--pass", "3"}, 2, "--pass takes a whole number"},
        FaultCase{"NoDataset", {}, 2, "matrix needs a dataset"},
        FaultCase{"MissingDataset", {"/nonexistent/data", "--output", "OUT"}, 1,
                  "/nonexistent/data"},
        FaultCase{"ExpertPhylipToStandardOutput", {"@", "--expert"}, 2,
                  "--expert with a matrix format needs --output FILE"},
        FaultCase{"OneLanguageNamed", {"@", "--form", "value", "--languages", "yakumo",
                                            "--output", "OUT"},
                  2, "a matrix needs at least two languages"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST(MatrixTool, PhylipRefusesAPairWithoutSharedMeaningNamingBoth) {
  TempDirectory scratch;
  // north has only water, south only stone, and middle has both. Each neighbouring pair shares one
  // meaning, and north with south is the one pair that shares none.
  scratch.write("forms.csv",
                "ID,Language_ID,Parameter_ID,Form\n"
                "1,north,water,wasser\n2,middle,water,water\n3,middle,stone,stone\n"
                "4,south,stone,steen\n");
  const std::string output = (scratch.path / "m.phy").string();
  const ProcessOutcome refused = runTool({"matrix", scratch.path.string(), "--output", output});
  EXPECT_EQ(refused.exitCode, 1);
  const std::vector<std::string> lines = testing::textLines(refused.standardError);
  ASSERT_EQ(lines.size(), 1u) << refused.standardError;
  EXPECT_NE(lines[0].find("north and south share no meaning, and PHYLIP has no missing value"),
            std::string::npos)
      << lines[0];
  // The refusal must come before the file is created. The next run also writes to this path, so a
  // file found there later can only be its own.
  EXPECT_FALSE(std::filesystem::exists(output));

  // The output name still ends in .phy, but the explicit --format wins over the extension: the
  // file is parsed as NEXUS below.
  const ProcessOutcome nexus =
      runTool({"matrix", scratch.path.string(), "--format", "nexus", "--output", output});
  ASSERT_EQ(nexus.exitCode, 0) << nexus.standardError;
  EXPECT_NE(nexus.standardError.find("north and south share no meaning: no distance (one of them "
                                     "left out)"),
            std::string::npos);
  EXPECT_NE(nexus.standardError.find("south is left out of the NEXUS matrix"), std::string::npos);
  DistanceMatrix matrix;
  std::string err;
  ASSERT_TRUE(testing::parseNexus(fileText(output), matrix, &err)) << err;
  // Leaving out south alone removes the only pair without a distance; north and middle share water
  // and stay.
  EXPECT_EQ(matrix.labels, (std::vector<std::string>{"north", "middle"}));
}

TEST(MatrixTool, ADatasetOfOneLanguageIsBadData) {
  TempDirectory scratch;
  scratch.write("forms.csv", "ID,Language_ID,Parameter_ID,Form\n1,a,water,aqua\n");
  // The fault lies in the data and not in the call, hence status 1 and no pointer to the help.
  const ProcessOutcome run = runTool({"matrix", scratch.path.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(testing::textLines(run.standardError),
            (std::vector<std::string>{"varlune-cldf: a matrix needs at least two languages; the "
                                      "dataset has 1 language"}));
}

TEST(MatrixTool, ExpertWithoutCognateTableIsRefused) {
  TempDirectory scratch;
  // The two languages share a meaning, so they could be compared; the missing cognate table is the
  // only reason to refuse. Standard output must stay empty, without even a header row.
  scratch.write("forms.csv", "ID,Language_ID,Parameter_ID,Form\n1,a,water,aqua\n2,b,water,agua\n");
  const ProcessOutcome run = runTool({"matrix", scratch.path.string(), "--expert", "--format", "tsv"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.standardError.find("has no CognateTable, which --expert needs"), std::string::npos)
      << run.standardError;
  EXPECT_EQ(run.standardOutput, "");
}

TEST(MatrixTool, HelpNamesEveryOption) {
  // Asking for help is a success and prints to standard output. Only the option names are looked
  // for, so their descriptions can be reworded freely.
  const ProcessOutcome run = runTool({"matrix", "--help"});
  EXPECT_EQ(run.exitCode, 0);
  for (const char* option : {"--languages", "--form", "--pass", "--minimum-match", "--format",
                             "--expert", "--threads", "--output"})
    EXPECT_NE(run.standardOutput.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace varlune
