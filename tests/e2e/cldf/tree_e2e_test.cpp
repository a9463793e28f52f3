// `varlune-cldf tree` as a user runs it: Kessler's languages to Newick files
// that R's ape reads (skipped without R unless VARLUNE_REQUIRE_FIELD_PROGRAMS=1), the
// experts' tree beside it, the same bytes for a seed on any number of
// threads, a language without shared meanings left out with a note, and
// each fault one line with its exit status.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/field_programs.h"
#include "support/temp_files.h"
#include "tool_process.h"

namespace varlune {
namespace {

using testing::fileText;
using testing::ProcessOutcome;
using testing::TempDirectory;
using testing::textLines;

// Leaves the error stream at its default, a pipe, so each test can check the notes on standard
// error apart from the tree on standard output.
ProcessOutcome runTool(const std::vector<std::string>& arguments) {
  return testing::runCldfTool(arguments, VARLUNE_SOURCE_DIR);
}
const std::string kessler = std::string(VARLUNE_SOURCE_DIR) + "/tests/data/kessler";

TEST(TreeTool, KesslerToNewickThatApeReads) {
  const TempDirectory scratch;
  const std::filesystem::path tree = scratch.path / "kessler.nwk";
  const ProcessOutcome run =
      runTool({"tree", kessler, "--bootstrap", "50", "--expert", "--output", tree.string()});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  // The last expected line is taken from the output itself, so this fixes the first line and a
  // count of two lines; the check below covers how the last one begins.
  EXPECT_EQ(textLines(run.standardError),
            (std::vector<std::string>{
                "varlune-cldf: a tree of 8 languages by neighbour joining, support from 50 "
                "bootstrap replicates of the concepts",
                textLines(run.standardError).back()}));
  // rfind with position 0 matches only at the start, so the distance that follows the prefix is
  // left open.
  EXPECT_EQ(textLines(run.standardError).back().rfind(
                "varlune-cldf: normalized Robinson-Foulds distance to the experts' tree: ", 0),
            0u);
  // The second file's name is derived from --output: kessler.nwk gives kessler.expert.nwk beside
  // it.
  ASSERT_TRUE(std::filesystem::exists(scratch.path / "kessler.expert.nwk"));
  const std::string rscript = testing::programOnPath({"Rscript"});
  if (rscript.empty()) {
    // Where R is required, its absence must fail, or a skip would hide that the files were never
    // read back.
    if (testing::requiredByEnvironment("VARLUNE_REQUIRE_FIELD_PROGRAMS")) FAIL() << "VARLUNE_REQUIRE_FIELD_PROGRAMS=1 but no Rscript";
    GTEST_SKIP() << "R is not installed (Debian packages r-base-core, r-cran-ape): not read back";
  }
  // Prints one line per file. The labels are sorted so that the order of the leaves in the file
  // does not matter, and cat's separator leaves a blank before each line end, which the expected
  // lines keep.
  const ProcessOutcome read = testing::runProcess(
      {rscript, "-e",
       "library(ape); for (f in c('" + tree.string() + "', '" + (scratch.path / "kessler.expert.nwk").string() +
           "')) { t <- read.tree(f); cat(Ntip(t), Nnode(t), is.rooted(t), "
           "paste(sort(t$tip.label), collapse=','), sum(t$node.label != ''), '\\n') }"});
  ASSERT_EQ(read.exitCode, 0) << read.standardError;
  // An unrooted tree that is fully resolved has two inner nodes fewer than leaves, 8 - 2 = 6. Five
  // of them carry a support value, one for each inner branch (8 - 3); the experts' tree carries
  // none.
  EXPECT_EQ(textLines(read.standardOutput),
            (std::vector<std::string>{
                "8 6 FALSE Albanian,English,French,German,Hawaiian,Latin,Navajo,Turkish 5 ",
                "8 6 FALSE Albanian,English,French,German,Hawaiian,Latin,Navajo,Turkish 0 "}));
}

TEST(TreeTool, NamesAsLabelsKeepTheirLetters) {
  const ProcessOutcome run = runTool({"tree", std::string(VARLUNE_SOURCE_DIR) + "/tests/data/leeainu",
                                      "--labels", "name", "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  // Three languages make a star.
  EXPECT_EQ(run.standardOutput.front(), '(');
  // The comma and colon enclose the whole label, so a changed, quoted or cut name would not match.
  EXPECT_NE(run.standardOutput.find(",Sôya:"), std::string::npos) << run.standardOutput;
  // The first opening bracket is also the last, so no languages are grouped inside the star.
  EXPECT_EQ(run.standardOutput.find('('), run.standardOutput.rfind('('));
}

TEST(TreeToolThreads, TheSameForASeedOnAnyNumberOfThreads) {
  std::vector<std::string> trees;
  for (const char* threads : {"1", "6"}) {
    const ProcessOutcome run = runTool({"tree", kessler, "--method", "upgma", "--bootstrap", "40",
                                        "--seed", "7", "--threads", threads, "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    trees.push_back(run.standardOutput);
  }
  EXPECT_EQ(trees[0], trees[1]);
  // Support stands between a group's closing bracket and its branch length. It is a percentage, as
  // a plain count of 40 replicates could not reach 100.
  EXPECT_NE(trees[0].find(")100:"), std::string::npos) << trees[0];
}

TEST(TreeTool, ALanguageWithoutSharedMeaningsIsLeftOut) {
  const TempDirectory scratch;
  // a, b and c each have water and fire, while d has only ear. Without d exactly three languages
  // remain, the fewest that make a tree.
  scratch.write("forms.csv",
                "ID,Language_ID,Parameter_ID,Form\n"
                "a1,a,water,wata\nb1,b,water,wato\nc1,c,water,vada\nd1,d,ear,uxo\n"
                "a2,a,fire,fajer\nb2,b,fire,fojer\nc2,c,fire,fuer\n");
  const ProcessOutcome run = runTool({"tree", scratch.path.string(), "--model", "ned"});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const std::vector<std::string> said = textLines(run.standardError);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said[0], "varlune-cldf: d is left out of the tree: it shares no meaning with a, b, c");
  EXPECT_EQ(run.standardOutput.find("d:"), std::string::npos) << run.standardOutput;
}

TEST(TreeTool, FaultsEachWithItsLineAndStatus) {
  const TempDirectory scratch;
  // Only a and b share a meaning, so c has no distance to either and too few languages remain. The
  // file alone also has no CognateTable, which the --expert case needs.
  scratch.write("forms.csv", "ID,Language_ID,Parameter_ID,Form\na1,a,water,wata\nb1,b,water,wato\n"
                             "c1,c,fire,ogon\n");
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string said;
  };
  // Status 2 is for arguments that are wrong in themselves, 1 for a dataset that cannot give what
  // was asked. An empty text means that any message will do.
  const std::vector<Case> cases = {
      {{"tree", kessler, "--languages", "English,German"}, 2,
       "varlune-cldf: a tree needs at least three languages; --languages names 2 languages (see "
       "varlune-cldf tree --help)"},
      {{"tree", scratch.path.string(), "--model", "ned"}, 1,
       "varlune-cldf: " + scratch.path.string() + ": a tree needs at least three languages with distances"},
      {{"tree", scratch.path.string(), "--expert"}, 1,
       "varlune-cldf: " + scratch.path.string() +
           ": the dataset has no expert cognate sets (no CognateTable), which --expert needs"},
      {{"tree", kessler, "--method", "bionj"}, 2, ""},
      {{"tree", kessler, "--bootstrap", "-1"}, 2, ""},
  };
  for (const Case& test : cases) {
    const ProcessOutcome run = runTool(test.arguments);
    EXPECT_EQ(run.exitCode, test.exitCode) << run.standardError;
    const std::vector<std::string> said = textLines(run.standardError);
    ASSERT_FALSE(said.empty());
    if (!test.said.empty()) {
      // Only the last line is compared, so notes may come before the fault.
      EXPECT_EQ(said.back(), test.said);
    }
    EXPECT_EQ(run.standardOutput, "");
  }
}

}  // namespace
}  // namespace varlune
