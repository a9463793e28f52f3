// The verdict models from the command line: `evaluate` on Kessler's
// dataset in both formats, the same bytes on any number of threads, each
// refusal with its exit status; `matrix --model` with the languages' p; and
// `browse`, the program in tmux on two languages with segments as letters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_files.h"
#include "support/tmux_session.h"
#include "tool_process.h"

namespace varlune::testing {
namespace {

const std::string kessler = std::string(VARLUNE_SOURCE_DIR) + "/tests/data/kessler";
const std::string leeainu = std::string(VARLUNE_SOURCE_DIR) + "/tests/data/leeainu";

// Both datasets are named by absolute path, so running in the source tree does not affect which
// one is read. The one test whose output goes to the working directory calls runCldfTool itself.
ProcessOutcome runTool(const std::vector<std::string>& arguments) {
  return runCldfTool(arguments, VARLUNE_SOURCE_DIR);
}

// Splits at each tab and keeps empty cells, including a last one: "a\tb\t" gives "a", "b" and "".
// The tests for an empty p rely on this. An empty line gives one empty cell, so front() and back()
// are always valid.
std::vector<std::string> cellsOf(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    // When no tab is left, tab - start is a huge length, which substr cuts to the rest of the
    // line.
    cells.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

TEST(EvaluateTool, KesslerAsTsvForScripts) {
  const ProcessOutcome run =
      runTool({"evaluate", kessler, "--format", "tsv", "--permutations", "50"});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const std::vector<std::string> lines = textLines(run.standardOutput);
  // The output is two tables: the header at 0, eight model rows at 1 to 8, a blank line at 9, the
  // second header at 10 and the language pairs from 11 on. The check makes all the fixed indexes
  // below valid.
  ASSERT_GT(lines.size(), 11u);
  EXPECT_EQ(lines[0],
            "model\tprecision\trecall\tf1\troc_auc\tmean_roc_auc\tpearson\tspearman\t"
            "unrelated_related_share");
  // The order matters, as row k + 1 must carry name k: the four models first, then the same four
  // measured without loans.
  const std::vector<std::string> names = {"program", "calibrated", "ned", "sounds",
                                          "program without loans", "calibrated without loans",
                                          "ned without loans", "sounds without loans"};
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::vector<std::string> cells = cellsOf(lines[k + 1]);
    ASSERT_EQ(cells.size(), 9u) << lines[k + 1];
    EXPECT_EQ(cells[0], names[k]);
    for (std::size_t c = 1; c < cells.size(); ++c) {
      // An empty or non-numeric cell makes stod throw, so every model must have a value in each of
      // the eight figures, and the two correlations may not be negative here.
      const double figure = std::stod(cells[c]);
      EXPECT_GE(figure, 0.0);
      EXPECT_LE(figure, 1.0);
    }
  }
  // The program's own verdict, as measured in docs/models.md.
  EXPECT_EQ(cellsOf(lines[1])[3], "0.3397");
  EXPECT_EQ(lines[9], "");
  const std::vector<std::string> header = cellsOf(lines[10]);
  EXPECT_EQ(header[0], "language_1");
  EXPECT_EQ(header.back(), "sounds_p_value_without_loans");
  EXPECT_EQ(std::count(header.begin(), header.end(), "calibrated_p_value"), 1);
  // The program's own model gives verdicts without a p, so it gets no such column at all, not an
  // empty one.
  EXPECT_EQ(std::count(header.begin(), header.end(), "program_p_value"), 0);
  // Eight languages make 8 * 7 / 2 = 28 pairs, one row each after the eleven lines before them.
  ASSERT_EQ(lines.size(), 11u + 28u);
  // Hawaiian and Navajo share no cognate: no ROC AUC, an empty cell.
  for (std::size_t k = 11; k < lines.size(); ++k) {
    const std::vector<std::string> cells = cellsOf(lines[k]);
    ASSERT_EQ(cells.size(), header.size());
    if (cells[0] == "Navajo" && cells[1] == "Hawaiian") {
      EXPECT_EQ(cells[8], "");
    }
  }
  // Only the permutations were set, so the line also pins the defaults for seed and alpha. It
  // counts 4 models, not 8: the rows without loans are the same models measured again.
  EXPECT_EQ(textLines(run.standardError),
            std::vector<std::string>{"varlune-cldf: 28 language pairs of 8 languages judged by 4 "
                                     "models (segments, pass 2, minimum match 50, 50 "
                                     "permutations, seed 1, alpha 0.05)"});
}

TEST(EvaluateToolThreads, TheSameBytesOnAnyNumberOfThreadsAndMarkdownByDefault) {
  const TempDirectory scratch;
  const std::string file = (scratch.path / "kessler.tsv").string();
  // The seed is fixed and the same for both runs, so the shuffles have to come out alike however
  // the work is split over 1 or 7 threads. With -q even the closing message is silenced, as the
  // empty standard error shows.
  const std::vector<std::string> common = {"evaluate", kessler, "--models", "calibrated,sounds",
                                           "--permutations", "10", "--seed", "7", "-q"};
  std::vector<std::string> one = common;
  one.insert(one.end(), {"--threads", "1", "--output", file});
  const ProcessOutcome first = runTool(one);
  ASSERT_EQ(first.exitCode, 0) << first.standardError;
  EXPECT_EQ(first.standardError, "");
  std::vector<std::string> many = common;
  many.insert(many.end(), {"--threads", "7", "--format", "tsv"});
  const ProcessOutcome again = runTool(many);
  ASSERT_EQ(again.exitCode, 0) << again.standardError;
  // The output's extension chose TSV.
  EXPECT_EQ(fileText(file), again.standardOutput);
  // With neither --format nor --output the result is Markdown.
  const ProcessOutcome markdown = runTool({"evaluate", leeainu, "--models", "program,ned", "-q"});
  ASSERT_EQ(markdown.exitCode, 0) << markdown.standardError;
  const std::vector<std::string> lines = textLines(markdown.standardOutput);
  ASSERT_GT(lines.size(), 4u);
  EXPECT_EQ(lines[0].find("Against the experts' cognate sets of "), 0u);
  EXPECT_EQ(lines[2].find("| model | precision |"), 0u);
  EXPECT_EQ(lines[3].find("|---|---:|"), 0u);
  EXPECT_EQ(lines[4].find("| program | "), 0u);
}

TEST(EvaluateTool, EachRefusalIsOneLineWithItsExitStatus) {
  const TempDirectory scratch;
  // The subfolders must exist before files are written into them. "plain" has forms but no cognate
  // table, while "tiny" has both, with its two forms in one cognate set.
  std::filesystem::create_directories(scratch.path / "plain");
  std::filesystem::create_directories(scratch.path / "tiny");
  scratch.write("plain/forms.csv", "ID,Language_ID,Parameter_ID,Form\n1,a,c,x\n2,b,c,y\n");
  scratch.write("tiny/forms.csv", "ID,Language_ID,Parameter_ID,Form\n1,a,c,x\n2,b,c,y\n");
  scratch.write("tiny/cognates.csv", "ID,Form_ID,Cognateset_ID\nj1,1,s\nj2,2,s\n");
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
  };
  // The pointer to the help ends the messages for a wrong command line, status 2. The first case
  // is a fault of the dataset, status 1, and goes without it.
  const std::string see = " (see varlune-cldf evaluate --help)";
  // Both ends of the alpha range are excluded, which is why 1 is refused. "0.05x" starts with a
  // valid number, so it checks that the whole argument is read and not just its beginning.
  const std::vector<Case> cases = {
      {{"evaluate", (scratch.path / "plain").string()}, 1,
       (scratch.path / "plain").string() +
           ": the dataset has no CognateTable, which evaluate measures against"},
      {{"evaluate", kessler, "--permutations", "0"}, 2,
       "--permutations takes a whole number from 1 to 1000000, not \"0\"" + see},
      {{"evaluate", kessler, "--alpha", "-0.5"}, 2,
       "--alpha takes a number above 0 and below 1, not \"-0.5\"" + see},
      {{"evaluate", kessler, "--alpha", "1"}, 2,
       "--alpha takes a number above 0 and below 1, not \"1\"" + see},
      {{"evaluate", kessler, "--alpha", "0.05x"}, 2,
       "--alpha takes a number above 0 and below 1, not \"0.05x\"" + see},
      {{"evaluate", kessler, "--models", "program,lexical"}, 2,
       "no model \"lexical\"; the models are program, calibrated, ned and sounds" + see},
      {{"evaluate", kessler, "--models", "program,,ned"}, 2,
       "--models holds an empty name: \"program,,ned\"" + see},
      {{"evaluate", kessler, "--models", "ned,ned"}, 2, "--models names ned twice" + see},
  };
  for (const Case& item : cases) {
    const ProcessOutcome run = runTool(item.arguments);
    EXPECT_EQ(run.exitCode, item.exitCode) << item.arguments.back();
    // The whole of standard error is compared, so a second line or a changed word fails.
    EXPECT_EQ(run.standardError, "varlune-cldf: " + item.message + "\n");
    EXPECT_EQ(run.standardOutput, "");
  }
  // Two languages with one shared meaning: no shuffled pairing, no p, said.
  const ProcessOutcome tiny = runTool({"evaluate", (scratch.path / "tiny").string(), "--format",
                                       "tsv", "--models", "calibrated"});
  ASSERT_EQ(tiny.exitCode, 0) << tiny.standardError;
  const std::vector<std::string> lines = textLines(tiny.standardOutput);
  // Five lines are the first header, one model row, the blank line, the second header and the
  // single pair. There is no room for a row without loans, which this dataset does not get.
  ASSERT_EQ(lines.size(), 5u);
  // One shared meaning can be paired in only one way, so there is nothing to shuffle and the p at
  // the end of the row stays empty.
  EXPECT_EQ(cellsOf(lines[4]).back(), "");
  EXPECT_EQ(textLines(tiny.standardError).front(),
            "varlune-cldf: a and b share 1 meaning: no shuffled pairing, so no p (an empty cell)");
}

// The per-pair table of English, German and Hawaiian under a model with 40
// pairings.
ProcessOutcome matrixOfThreeLanguages(const std::string& model) {
  return runTool({"matrix", kessler, "--model", model, "--permutations", "40", "--format",
                  "tsv", "--languages", "English,German,Hawaiian"});
}

TEST(MatrixModelTool, CalibratedDistancesAndTheLanguagesPInTheTsv) {
  const ProcessOutcome run = matrixOfThreeLanguages("calibrated");
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const std::vector<std::string> lines = textLines(run.standardOutput);
  ASSERT_EQ(lines.size(), 4u);
  const std::vector<std::string> header = cellsOf(lines[0]);
  EXPECT_EQ(header.back(), "p_value");
  EXPECT_EQ(header[0], "language_1");
  EXPECT_EQ(header[1], "language_2");
  // English and German: beyond all 40 pairings.
  const std::vector<std::string> englishGerman = cellsOf(lines[1]);
  EXPECT_EQ(englishGerman[0], "English");
  // The real pairing counts along with the 40 shuffled ones, so when none of those reaches it the
  // p is (0 + 1) / (40 + 1) = 0.02439, the smallest this number of pairings can give.
  EXPECT_EQ(englishGerman.back(), "0.02439");  // 1 / 41
  EXPECT_EQ(englishGerman[4], "0");  // nothing unsure under a calibrated model
  EXPECT_GT(std::stod(cellsOf(lines[2]).back()), 0.05);  // English and Hawaiian
  EXPECT_EQ(textLines(run.standardError).back(),
            "varlune-cldf: 3 language pairs of 3 languages compared (calibrated, segments, "
            "pass 2, minimum match 50)");
  // Under the sound model the distance is the likeness beyond chance:
  // German and Hawaiian, no more alike than chance, are as far apart as can
  // be.
  const ProcessOutcome sounds = matrixOfThreeLanguages("sounds");
  ASSERT_EQ(sounds.exitCode, 0) << sounds.standardError;
  const std::vector<std::string> soundLines = textLines(sounds.standardOutput);
  ASSERT_EQ(soundLines.size(), 4u);
  // English and German: well beyond chance, yet farther apart than the
  // share of their pairs not judged related (82 of 200) would make them.
  EXPECT_GT(std::stod(cellsOf(soundLines[1])[6]), 0.5);
  EXPECT_LT(std::stod(cellsOf(soundLines[1])[6]), 0.8);
  EXPECT_EQ(cellsOf(soundLines[3])[6], "1.0000");
  // Two languages with one meaning in common have a distance but no p.
  const TempDirectory scratch;
  scratch.write("forms.csv", "ID,Language_ID,Parameter_ID,Form\n1,a,c1,one\n2,b,c1,uno\n");
  const ProcessOutcome one = runTool({"matrix", scratch.path.string(), "--model", "sounds",
                                      "--format", "tsv"});
  ASSERT_EQ(one.exitCode, 0) << one.standardError;
  // Read from the left: one shared meaning, none related, none unsure, one not related, distance
  // 1. The closing tab is the empty p cell, which keeps the row as wide as its header.
  EXPECT_EQ(textLines(one.standardOutput)[1], "a\tb\t1\t0\t0\t1\t1.0000\t");
  EXPECT_EQ(textLines(one.standardError)[0],
            "varlune-cldf: a and b share one meaning, so no shuffled pairing: no p (an empty "
            "cell)");
  // Without a calibrated model, no such column.
  const ProcessOutcome program = runTool({"matrix", kessler, "--format", "tsv", "--form", "form"});
  ASSERT_EQ(program.exitCode, 0) << program.standardError;
  // Without --expert or a model that gives a p, the distance is the last column.
  EXPECT_EQ(cellsOf(textLines(program.standardOutput)[0]).back(), "distance");
}

TEST(ListsWithSegments, SayThatTheirLettersAreTextAndNotSegments) {
  const TempDirectory scratch;
  // This command writes a folder named after the two languages into its working directory, so it
  // runs in the scratch folder and not in the source tree.
  const ProcessOutcome run = runCldfTool({"lists", kessler, "English", "German", "--form",
                                          "segments"},
                                         scratch.path.string());
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_NE(run.standardError.find("the lists hold the segments joined as text, whose letters "
                                   "the program reads as a reader sees them (\"tʃ\" is two); "
                                   "browse, matrix and evaluate take each segment as one letter"),
            std::string::npos)
      << run.standardError;
  // Kessler's segments hold no boundary and no slash pair: the word is the
  // segments joined, "all" is ɔl.
  const std::vector<std::string> lines =
      textLines(fileText(scratch.path / "English-German" / "English.txt"));
  ASSERT_GT(lines.size(), 2u);
  // The first word stands on the third line of the list, after two lines that are not words.
  EXPECT_EQ(lines[2], "ɔl");
}

TEST(BrowseTool, TheProgramOnTwoLanguagesWithSegmentsAsLetters) {
  TmuxSession session;
  // The command is typed as one shell line, so the dataset path is quoted in case it holds spaces
  // or other special characters.
  startProgramCommand(session, std::string(VARLUNE_CLDF_BINARY) + " browse " +
                                   shellQuoted(kessler) + " English French");
  // The start and the second pass are given twenty seconds, the other waits the helper's default.
  // Nothing may be typed before this text shows, as the keys below act on the program's screen.
  ASSERT_TRUE(waitForText(session, "(word pair #1, pass #1)", std::chrono::seconds(20)));
  EXPECT_TRUE(waitForText(session, "ɔl/tut"));
  // Pair 21 is "child": tʃ ai l d against ɑ̃ f ɑ̃ t, "tʃ" and "ai" one letter
  // each, their grid rows starting with them, "l" padded to their width.
  typeText(session, "J");
  typeText(session, "21");
  pressKeys(session, "Enter");
  ASSERT_TRUE(waitForText(session, "(word pair #21, pass #1)"));
  EXPECT_TRUE(waitForText(session, "tʃaild/"));
  const std::vector<std::string> rows = settledRows(session);
  int gridRows = 0;
  for (const std::string& row : rows) {
    // Each label is a segment padded to a width of four, so "l" takes three spaces and "tʃ" two.
    // The search looks only at the start of the row, and its true or false result is added as 1 or
    // 0.
    for (const char* label : {"tʃ  ", "ai  ", "l   ", "d   "}) gridRows += row.rfind(label, 0) == 0;
  }
  // Four rows for four segments. Read as plain letters the word would have six, t ʃ a i l d, and
  // the rows for "tʃ" and "ai" would be missing.
  EXPECT_EQ(gridRows, 4);
  typeText(session, "O");
  // O starts the next pass and goes back to the first pair, so the number in the title falls from
  // 21 to 1 while the pass rises to 2.
  EXPECT_TRUE(waitForText(session, "(word pair #1, pass #2)", std::chrono::seconds(20)));
  typeText(session, "Q");
  typeText(session, "Q");
  EXPECT_EQ(waitForExit(session), 0);
}

TEST(BrowseTool, LanguagesThatCannotBeBrowsedSayWhy) {
  const ProcessOutcome unknown = runTool({"browse", kessler, "English", "Klingon"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.standardError.find("no language \"Klingon\" in the dataset"),
            std::string::npos);
  // Names are matched without regard to case, so "english" is the same language as "English" and
  // the message uses the dataset's spelling.
  const ProcessOutcome same = runTool({"browse", kessler, "English", "english"});
  EXPECT_EQ(same.exitCode, 2);
  EXPECT_EQ(same.standardError,
            "varlune-cldf: both languages are English: name two different languages (see "
            "varlune-cldf browse --help)\n");
  const TempDirectory scratch;
  std::filesystem::create_directories(scratch.path / "plain");
  // a has a form only for concept c and b only for d, so the two languages have nothing to
  // compare. The value column is missing as well, which makes one folder serve both refusals.
  scratch.write("plain/forms.csv", "ID,Language_ID,Parameter_ID,Form\n1,a,c,x\n2,b,d,y\n");
  const std::string plain = (scratch.path / "plain").string();
  // Both faults apply to this call, and the missing column is the one reported: the form column is
  // settled before the concepts are matched.
  const ProcessOutcome noValues = runTool({"browse", plain, "a", "b", "--form", "value"});
  EXPECT_EQ(noValues.exitCode, 1);
  EXPECT_EQ(noValues.standardError,
            "varlune-cldf: " + plain + "/forms.csv: the FormTable has no value column\n");
  // With the default form the columns suffice, so the run gets as far as matching concepts and
  // fails there, again with status 1 because the dataset is at fault.
  const ProcessOutcome nothingShared = runTool({"browse", plain, "a", "b"});
  EXPECT_EQ(nothingShared.exitCode, 1);
  EXPECT_EQ(nothingShared.standardError,
            "varlune-cldf: a and b have no concept with a form in both\n");
}

}  // namespace
}  // namespace varlune::testing
