// What the tools write, opened by the field's own programs as they are:
// PHYLIP's neighbor and fitch on the default matrix and on the strict one of
// all 19 leeainu varieties, quicktree, clearcut and R (ape, phangorn) on the
// relaxed one, phangorn's read.nexus.dist on NEXUS with a pair that shares no
// meaning, R on the square table, and every table of both tools read by
// Python's csv module and R's read.delim with their default settings. A
// program that is not installed is skipped, saying so, unless
// VARLUNE_REQUIRE_FIELD_PROGRAMS=1 (as CI sets it, having installed them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/process_run.h"
#include "support/temp_files.h"
#include "support/tsv_text.h"

namespace varlune::testing {
namespace {

namespace fs = std::filesystem;

// Writes matrices and tables with the project's tools in a scratch folder, lets outside programs
// read them there and compares what those report. For trees and matrices that is the sorted list
// of labels, which does not depend on branch order; the distances themselves are not compared. For
// tables it is the cells, or the number of rows and columns. The programs are started through
// shell when a command line needs pipes or redirection and through cldf when it does not. The two
// table tests share writeAllTables, which fills a WrittenTables with the folder and the names to
// read.
const std::string source = VARLUNE_SOURCE_DIR;
const std::string leeainu = source + "/tests/data/leeainu";
const std::string leeainu19 = source + "/tests/data/leeainu19";
// Called by full path, so the folder need not be on PATH. The closing slash matters, because
// program names are appended directly.
const std::string phylipPrograms = "/usr/lib/phylip/bin/";

// Only the exact value 1 counts; an unset or empty variable, or a word such as "yes", leaves the
// programs optional.
bool fieldProgramsRequired() {
  const char* required = std::getenv("VARLUNE_REQUIRE_FIELD_PROGRAMS");
  return required != nullptr && std::string(required) == "1";
}

// True when the program can be run; else the test is skipped (or fails,
// when the programs are required).
bool installed(const std::string& program) {
  // command is a shell builtin, so it needs bash and cannot be started on its own. It accepts a
  // bare name as well as a full path, which the PHYLIP checks use. The name goes in unquoted and
  // so must not contain spaces.
  const ProcessOutcome found =
      runProcess({"/bin/bash", "-c", "command -v " + program + " >/dev/null"});
  if (found.exitCode == 0) return true;
  // ADD_FAILURE records the failure and goes on, so the caller still skips the rest; GoogleTest
  // reports a test with both as failed.
  if (fieldProgramsRequired()) ADD_FAILURE() << program << " is required but not installed";
  return false;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: inside a
// helper it would leave the helper and the test would go on.
#define SKIP_WITHOUT(program) \
  if (!installed(program)) GTEST_SKIP() << program << " is not installed"

ProcessOutcome shell(const std::string& command, const fs::path& folder) {
  return runProcess({"/bin/bash", "-c", command}, folder.string());
}

// Starts the tool without a shell, so arguments arrive exactly as written and need no quoting.
ProcessOutcome cldf(const std::vector<std::string>& arguments, const fs::path& folder) {
  std::vector<std::string> command = {VARLUNE_CLDF_BINARY};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return runProcess(command, folder.string());
}

// The labels of a Newick tree, sorted.
std::vector<std::string> treeLabels(const std::string& tree) {
  // Collects text between the Newick signs and leaves out what follows a colon, which is a branch
  // length. In "(a:0.1,b:0.2);" the colon stores "a" and starts a length, 0.1 is passed over, and
  // the comma ends the length so that "b" is collected. A name on an inner branch would count as a
  // label too, and a label is stored only when a sign follows it.
  std::vector<std::string> labels;
  std::string label;
  bool inLength = false;
  for (char c : tree) {
    if (c == '(' || c == ')' || c == ',' || c == ';' || c == '\n' || c == ':') {
      if (!label.empty() && !inLength) labels.push_back(label);
      label.clear();
      inLength = c == ':';
      continue;
    }
    // Spaces are dropped, so padding around names does not make labels differ.
    if (!inLength && c != ' ') label += c;
  }
  std::sort(labels.begin(), labels.end());
  return labels;
}

std::vector<std::string> sorted(std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  return words;
}

// Kept in alphabetical order, because it is compared with sorted labels.
const std::vector<std::string> threeIds = {"kushiro", "soya", "yakumo"};

// Strict PHYLIP names have 10 characters. Of the 19 IDs just "tarantomari" is longer, with 11, so
// it alone changes, to "tarantomar". The list is sorted before it is returned because callers
// compare it with sorted labels.
std::vector<std::string> nineteenIds(bool strict) {
  std::vector<std::string> ids = {"yakumo",  "oshamambe", "horobetsu",  "hiratori", "nukkibetsu",
                                  "niikappu", "samani",   "obihiro",    "kushiro",  "bihoro",
                                  "asahikawa", "nayoro",  "soya",       "ochiho",
                                  strict ? "tarantomar" : "tarantomari", "maoka",   "shiraura",
                                  "raichishka", "nairo"};
  return sorted(ids);
}

// Runs a PHYLIP program on `infile` in the folder, accepting its menu.
std::string phylipTree(const std::string& program, const fs::path& folder) {
  // PHYLIP programs ask what to do when these files exist. The single Y sent below answers the
  // settings menu, so a leftover from an earlier run would bring a question with no answer.
  fs::remove(folder / "outfile");
  fs::remove(folder / "outtree");
  const ProcessOutcome run = shell("printf 'Y\\n' | " + phylipPrograms + program, folder);
  EXPECT_EQ(run.exitCode, 0) << program << ": " << run.standardOutput << run.standardError;
  return fileText(folder / "outtree");
}

TEST(FieldPrograms, NeighborAndFitchReadTheDefaultMatrix) {
  SKIP_WITHOUT(phylipPrograms + "neighbor");
  TempDirectory scratch;
  // The name is fixed by PHYLIP, whose programs read a file called infile in the working folder.
  ASSERT_EQ(cldf({"matrix", leeainu, "-o", "infile"}, scratch.path).exitCode, 0);
  EXPECT_EQ(treeLabels(phylipTree("neighbor", scratch.path)), threeIds);
  // fitch draws no tree of three; four varieties whose IDs fit in 10 letters.
  ASSERT_EQ(cldf({"matrix", leeainu19, "--languages", "yakumo,kushiro,soya,nairo", "-o", "infile"},
                 scratch.path)
                .exitCode,
            0);
  EXPECT_EQ(treeLabels(phylipTree("fitch", scratch.path)),
            (std::vector<std::string>{"kushiro", "nairo", "soya", "yakumo"}));
}

TEST(FieldPrograms, NeighborReadsTheStrictMatrixOfAll19AndTheNamesTableHoldsTheirFullNames) {
  SKIP_WITHOUT(phylipPrograms + "neighbor");
  TempDirectory scratch;
  const ProcessOutcome made =
      cldf({"matrix", leeainu19, "--format", "phylip-strict", "-o", "infile"}, scratch.path);
  ASSERT_EQ(made.exitCode, 0) << made.standardError;
  // The shortening must be announced on standard error, since the matrix itself no longer holds
  // the full name.
  EXPECT_NE(made.standardError.find("the label \"tarantomari\" is written \"tarantomar\""),
            std::string::npos)
      << made.standardError;
  EXPECT_EQ(treeLabels(phylipTree("neighbor", scratch.path)), nineteenIds(true));
  EXPECT_EQ(treeLabels(phylipTree("fitch", scratch.path)), nineteenIds(true));
  const auto names = tsvRows(fileText(scratch.path / "infile.names.tsv"));
  // A header and 19 varieties. The row at index 15 is the fifteenth variety, and its cells are the
  // label in the matrix, the ID and the full name.
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names[15], (std::vector<std::string>{"tarantomar", "tarantomari", "Tarantomari"}));
}

TEST(FieldPrograms, QuicktreeClearcutAndRReadTheRelaxedMatrixOfAll19) {
  TempDirectory scratch;
  ASSERT_EQ(cldf({"matrix", leeainu19, "-o", "m.phy"}, scratch.path).exitCode, 0);
  // Each program has its own block instead of a skip for the whole test, so one that is missing
  // does not keep the others from reading the matrix.
  if (installed("quicktree")) {
    const ProcessOutcome tree = shell("quicktree -in m -out t m.phy", scratch.path);
    EXPECT_EQ(tree.exitCode, 0) << tree.standardError;
    EXPECT_EQ(treeLabels(tree.standardOutput), nineteenIds(false));
  }
  if (installed("clearcut")) {
    // clearcut writes its tree to a file, so the tree is printed afterwards. The && keeps a
    // failure of clearcut as the exit status instead of hiding it behind cat.
    const ProcessOutcome tree =
        shell("clearcut --distance --in=m.phy --out=cc.tre >/dev/null && cat cc.tre", scratch.path);
    EXPECT_EQ(tree.exitCode, 0) << tree.standardError;
    EXPECT_EQ(treeLabels(tree.standardOutput), nineteenIds(false));
  }
  if (installed("Rscript")) {
    // The labels are sorted in R and compared with a list sorted by std::sort, which works because
    // these IDs are plain lower-case letters.
    const ProcessOutcome tree = shell(
        "Rscript -e 'suppressMessages(library(phangorn)); t <- nj(readDist(\"m.phy\")); "
        "cat(sort(t$tip.label), sep = \"\\n\")'",
        scratch.path);
    EXPECT_EQ(tree.exitCode, 0) << tree.standardError;
    EXPECT_EQ(textLines(tree.standardOutput), nineteenIds(false));
  }
}

TEST(FieldPrograms, PhangornReadsTheNexusMatrixOfADatasetWithAPairThatSharesNoMeaning) {
  SKIP_WITHOUT("Rscript");
  TempDirectory scratch;
  // North has water and fire, south has stone alone, so these two share no meaning and have no
  // distance. The expected labels below are east, middle and north: south is left out of the
  // matrix.
  scratch.write("forms.csv",
                "ID,Language_ID,Parameter_ID,Form\n"
                "1,north,water,wasser\n2,middle,water,water\n3,middle,stone,stone\n"
                "4,south,stone,steen\n5,north,fire,feuer\n6,middle,fire,fire\n"
                "7,east,water,vatten\n8,east,stone,sten\n");
  for (const std::string& dataset : {scratch.path.string(), leeainu19}) {
    SCOPED_TRACE(dataset);
    // No format is named, yet R reads the result as NEXUS, so the ending .nex selects it. The
    // second dataset writes over the file of the first.
    ASSERT_EQ(cldf({"matrix", dataset, "-o", "m.nex"}, scratch.path).exitCode, 0);
    // stopifnot ends Rscript with a nonzero status if any distance is missing, so the exit status
    // checks the values and the printed labels check the names.
    const ProcessOutcome read = shell(
        "Rscript -e 'suppressMessages(library(phangorn)); d <- read.nexus.dist(\"m.nex\"); "
        "stopifnot(!anyNA(d)); t <- nj(d); cat(sort(attr(d, \"Labels\")), sep = \"\\n\")'",
        scratch.path);
    EXPECT_EQ(read.exitCode, 0) << read.standardError;
    const std::vector<std::string> expected =
        dataset == leeainu19 ? nineteenIds(false)
                             : std::vector<std::string>{"east", "middle", "north"};
    EXPECT_EQ(textLines(read.standardOutput), expected);
  }
}

TEST(FieldPrograms, RReadsTheSquareTableAsADistanceMatrix) {
  SKIP_WITHOUT("Rscript");
  TempDirectory scratch;
  ASSERT_EQ(cldf({"matrix", leeainu19, "--format", "square", "-o", "m.tsv"}, scratch.path).exitCode,
            0);
  // The first column becomes the row names. By default read.delim also changes column names that
  // are not valid in R, so the identical() check shows that the IDs came through unaltered on both
  // sides.
  const ProcessOutcome read = shell(
      "Rscript -e 'suppressMessages(library(ape)); m <- as.matrix(read.delim(\"m.tsv\", "
      "row.names = 1)); stopifnot(identical(rownames(m), colnames(m))); "
      "t <- nj(as.dist(m)); cat(sort(t$tip.label), sep = \"\\n\")'",
      scratch.path);
  EXPECT_EQ(read.exitCode, 0) << read.standardError;
  EXPECT_EQ(textLines(read.standardOutput), nineteenIds(false));
}

// Every table the tools write, from data whose words and names hold quotes,
// tabs and apostrophes.
struct WrittenTables {
  // Belongs to the struct so that the folder and the tables in it stay available to the test that
  // reads them.
  TempDirectory scratch;
  // Paths relative to the scratch folder, some with a subfolder in front.
  std::vector<std::string> names;
};

// Fills a parameter and returns nothing because the ASSERT macros can be used only in functions
// that return void.
void writeAllTables(WrittenTables& tables) {
  const fs::path folder = tables.scratch.path;
  fs::create_directories(folder / "data");
  // In CSV a doubled quote inside a quoted field is one quote, so the first form is wa"ter. The å
  // in the fourth gives the Python check a character outside ASCII.
  tables.scratch.write("data/forms.csv",
                       "ID,Language_ID,Parameter_ID,Form\n"
                       "1,a,water,\"wa\"\"ter\"\n2,b,water,vatten\n3,a,hand,hand\n4,b,hand,hånd\n"
                       "5,c,water,agua\n6,c,hand,mano\n");
  tables.scratch.write("data/languages.csv", "ID,Name\na,\"Old \"\"A\"\", east\"\nb,B's\nc,C\n");
  // Both runs with --expert need these sets; without a cognate table the cognates command refuses
  // the option.
  tables.scratch.write("data/cognates.csv",
                       "ID,Form_ID,Cognateset_ID\nx1,1,w\nx2,2,w\nx3,3,h\nx4,4,h\nx5,5,v\nx6,6,m\n");
  // A title, a count and three words. In C++ the text "tab\there" is the letters tab, a real tab
  // and the word here, so one word holds the very sign that separates cells.
  tables.scratch.write("one.txt", "One\n3\nw\"ord\ntab\there\nit's\n");
  tables.scratch.write("two.txt", "Two\n3\nword\nthere\nits\n");
  const std::vector<std::vector<std::string>> runs = {
      {VARLUNE_CLDF_BINARY, "languages", "data", "-o", "languages.tsv"},
      {VARLUNE_CLDF_BINARY, "lists", "data", "a", "b", "--out", "lists"},
      {VARLUNE_CLDF_BINARY, "matrix", "data", "--format", "pairs", "--expert", "--labels", "name",
       "-o", "pairs.tsv"},
      {VARLUNE_CLDF_BINARY, "matrix", "data", "--format", "square", "--labels", "name", "-o",
       "square.tsv"},
      {VARLUNE_CLDF_BINARY, "matrix", "data", "--format", "phylip-strict", "--labels", "name",
       "-o", "strict.phy"},
      {VARLUNE_REPORT_BINARY, "one.txt", "two.txt", "-o", "report.tsv", "--table", "table.tsv"},
      {VARLUNE_REPORT_BINARY, "one.txt", "two.txt", "--format", "edictor", "-o", "edictor.tsv"},
      {VARLUNE_CLDF_BINARY, "cognates", "data", "--model", "ned", "--expert", "--output-dir", "sets"},
  };
  for (const std::vector<std::string>& run : runs) {
    const ProcessOutcome outcome = runProcess(run, folder.string());
    ASSERT_EQ(outcome.exitCode, 0) << run[1] << ": " << outcome.standardError;
  }
  // Some names are not given in any command: the pair folder a-b comes from the two IDs, and
  // strict.phy.names.tsv is written beside the strict matrix. The matrix strict.phy is not a table
  // and so is not listed.
  tables.names = {"languages.tsv", "lists/a-b/cognates.tsv", "pairs.tsv", "square.tsv",
                  "strict.phy.names.tsv", "report.tsv", "table.tsv", "edictor.tsv",
                  "sets/wordlist.tsv", "sets/bcubed.tsv"};
}

// The rows of a table as Python's csv module reads it with a tab delimiter,
// one cell a line and an empty line after each row.
std::vector<std::vector<std::string>> rowsByPython(const fs::path& file) {
  // Python prints all rows as one JSON array. With ASCII output, tabs, line breaks and letters
  // such as å come back as escapes, so nothing in a cell can be mistaken for the structure. The
  // empty newline argument leaves line ends to the csv module.
  const ProcessOutcome read = runProcess(
      {"/usr/bin/env", "python3", "-c",
       "import csv, json, sys\n"
       "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
       "    print(json.dumps(list(csv.reader(f, delimiter='\\t')), ensure_ascii=True))\n",
       file.string()});
  EXPECT_EQ(read.exitCode, 0) << read.standardError;
  // The rows back from JSON: a list of lists of strings, escapes as JSON writes them.
  std::vector<std::vector<std::string>> rows;
  const std::string& json = read.standardOutput;
  std::vector<std::string> row;
  // Depth 1 is the list of rows and depth 2 a row. In [["a","b"],["c"]] the second bracket clears
  // the row, and the first closing one, met at depth 2, stores a and b. Brackets inside a cell
  // never reach these tests, because the string loop below consumes the whole cell.
  int depth = 0;
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (json[i] == '[' && ++depth == 2) row.clear();
    if (json[i] == ']' && depth-- == 2) rows.push_back(row);
    if (json[i] != '"') continue;
    std::string cell;
    // Starts after the opening quote and stops on the closing one, which the outer loop then steps
    // over.
    for (++i; json[i] != '"'; ++i) {
      if (json[i] != '\\') {
        cell += json[i];
        continue;
      }
      const char escape = json[++i];
      if (escape == 'u') {
        const unsigned code = std::stoul(json.substr(i + 1, 4), nullptr, 16);
        // Leaves the position on the last hex digit; the loop's own step then moves past it.
        i += 4;
        if (code < 0x80) {
          cell += static_cast<char>(code);
        } else if (code < 0x800) {
          cell += static_cast<char>(0xC0 | (code >> 6));
          cell += static_cast<char>(0x80 | (code & 0x3F));
        } else {
          cell += static_cast<char>(0xE0 | (code >> 12));
          cell += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
          cell += static_cast<char>(0x80 | (code & 0x3F));
        }
      } else {
        // An escaped quote or backslash stands for itself, so the sign after the backslash is
        // added as it is.
        cell += escape == 't' ? '\t' : escape == 'n' ? '\n' : escape == 'r' ? '\r' : escape;
      }
    }
    row.push_back(cell);
  }
  return rows;
}

TEST(FieldPrograms, PythonsCsvModuleReadsEveryTableAsItIsMeant) {
  SKIP_WITHOUT("python3");
  WrittenTables tables;
  writeAllTables(tables);
  for (const std::string& name : tables.names) {
    SCOPED_TRACE(name);
    // The project's own reader gives the meaning to compare with, so the test fails when it and
    // Python split or unquote a cell differently.
    const std::vector<std::vector<std::string>> meant = tsvRows(fileText(tables.scratch.path / name));
    ASSERT_GT(meant.size(), 1u);
    // A tab or quote written without proper quoting would give its row another number of cells
    // than the header.
    for (const auto& row : meant) EXPECT_EQ(row.size(), meant.front().size());
    EXPECT_EQ(rowsByPython(tables.scratch.path / name), meant);
  }
  // The quoted cells read back as their text.
  const auto report = tsvRows(fileText(tables.scratch.path / "report.tsv"));
  // These fixed texts guard against both readers making the same mistake. Row 0 is the header, so
  // rows 1 and 3 are the first and third word pairs.
  EXPECT_EQ(report[1][2], "w\"ord");
  EXPECT_EQ(report[3][2], "tab\there");
  const auto languages = tsvRows(fileText(tables.scratch.path / "languages.tsv"));
  EXPECT_EQ(languages[1][1], "Old \"A\", east");
}

TEST(FieldPrograms, RsReadDelimReadsEveryTableWithItsDefaults) {
  SKIP_WITHOUT("Rscript");
  WrittenTables tables;
  writeAllTables(tables);
  for (const std::string& name : tables.names) {
    SCOPED_TRACE(name);
    const std::vector<std::vector<std::string>> meant = tsvRows(fileText(tables.scratch.path / name));
    // No separator, header or quote option is passed, as a user would call it. R takes the first
    // line as the header, so nrow is one less than the rows counted here.
    const ProcessOutcome read = shell(
        "Rscript -e 'x <- read.delim(\"" + name + "\"); cat(nrow(x), ncol(x), sep = \"\\n\")'",
        tables.scratch.path);
    EXPECT_EQ(read.exitCode, 0) << read.standardError;
    EXPECT_EQ(textLines(read.standardOutput),
              (std::vector<std::string>{std::to_string(meant.size() - 1),
                                        std::to_string(meant.front().size())}))
        << "rows and columns";
  }
  // R counts from 1 and leaves the header out, so x[1, 3] is the cell that the Python test reads
  // as report[1][2].
  const ProcessOutcome quoted = shell(
      "Rscript -e 'x <- read.delim(\"report.tsv\"); cat(x[1, 3], x[3, 3], sep = \"|\")'",
      tables.scratch.path);
  EXPECT_EQ(quoted.standardOutput, "w\"ord|tab\there");
}

}  // namespace
}  // namespace varlune::testing
