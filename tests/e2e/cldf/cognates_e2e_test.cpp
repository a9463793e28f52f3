// `varlune-cldf cognates` as a user runs it: a dataset to a folder that the
// dataset reader (and so any CLDF tool) opens with the new cognate sets, an
// EDICTOR wordlist, the agreement with the experts, the original untouched,
// the same bytes on any number of threads, and each fault one line with its
// exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "cldf/dataset.h"
#include "support/matrix/generated_dataset.h"
#include "support/temp_files.h"
#include "tool_process.h"

namespace varlune {
namespace {

using testing::ErrorStream;
using testing::fileText;
using testing::ProcessOutcome;
using testing::TempDirectory;
using testing::textLines;

// Runs the cognates command on small and real datasets and judges the result by reading it back
// with the project's own dataset reader and by comparing whole folders. The working folder is the
// source tree, so each test passes paths built from a scratch folder for its output. Folder
// snapshots from folderFiles serve three ends: the input is unchanged after a run, the thread
// count does not show in the files, and neither does the progress line.
ProcessOutcome runTool(const std::vector<std::string>& arguments) {
  return testing::runCldfTool(arguments, VARLUNE_SOURCE_DIR);
}
const std::string kessler = std::string(VARLUNE_SOURCE_DIR) + "/tests/data/kessler";
const std::string leeainu = std::string(VARLUNE_SOURCE_DIR) + "/tests/data/leeainu";

// Maps file name to content, so two folders compare with one == whatever their listing order. A
// missing folder throws here, so two absent outputs cannot pass as equal. It does not go into
// subfolders.
std::map<std::string, std::string> folderFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = fileText(entry.path());
  return files;
}

TEST(CognatesTool, KesslerToACldfDatasetWithItsOwnSets) {
  const TempDirectory scratch;
  // Taken before the run, so that any write into the source dataset shows as a difference
  // afterwards.
  const std::map<std::string, std::string> before = folderFiles(kessler);
  const std::filesystem::path out = scratch.path / "sets";
  const ProcessOutcome run = runTool({"cognates", kessler, "--expert", "--output-dir", out.string()});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(run.standardOutput, "");
  EXPECT_EQ(folderFiles(kessler), before);
  const std::vector<std::string> said = textLines(run.standardError);
  ASSERT_EQ(said.size(), 3u) << run.standardError;
  // A search with rfind limited to position 0 is a test for a prefix; the figures after it are
  // left open.
  EXPECT_EQ(said[1].rfind("varlune-cldf: B-cubed against the experts: precision ", 0), 0u);
  EXPECT_EQ(said[2], "varlune-cldf: written to " + out.string());
  // Read back as a dataset: every form in one set, the sets within a concept.
  Dataset original;
  Dataset written;
  DatasetError error;
  ASSERT_TRUE(readDataset(kessler, original, &error));
  ASSERT_TRUE(readDataset(out.string(), written, &error)) << describeDatasetError(error);
  ASSERT_EQ(written.forms.size(), original.forms.size());
  // Remembers the concept in which each set ID was first seen. try_emplace leaves an existing
  // entry alone, so a later form with the same set but another concept meets the old index and
  // fails the comparison.
  std::map<std::string, std::uint32_t> conceptOfSet;
  for (const Form& form : written.forms) {
    // Must stop the test when it fails, because the next line reads element 0.
    ASSERT_EQ(form.cognateSets.size(), 1u) << form.id;
    const auto [at, added] = conceptOfSet.try_emplace(form.cognateSets[0], form.conceptIndex);
    EXPECT_EQ(at->second, form.conceptIndex) << form.cognateSets[0];
  }
  for (const char* copied : {"forms.csv", "languages.csv", "parameters.csv", "sources.bib"})
    EXPECT_EQ(fileText(out / copied), fileText(std::filesystem::path(kessler) / copied)) << copied;
  // The EDICTOR wordlist: a row per form, its alignment the tokens and gaps.
  const std::vector<std::string> wordlist = textLines(fileText(out / "wordlist.tsv"));
  // One header and 1600 forms, 8 languages with 200 concepts each.
  ASSERT_EQ(wordlist.size(), 1601u);
  EXPECT_EQ(wordlist[0], "ID\tDOCULECT\tCONCEPT\tFORM\tTOKENS\tCOGID\tALIGNMENT");
  std::set<std::string> cogids;
  for (std::size_t k = 1; k < wordlist.size(); ++k) {
    const std::vector<std::string> cells = testing::tabCells(wordlist[k]);
    ASSERT_EQ(cells.size(), 7u) << wordlist[k];
    std::string alignment = cells[6];
    std::string tokens;
    // Cuts the alignment at spaces, drops the gaps and joins the rest: "w a - t" becomes "w a t",
    // which must equal the TOKENS cell. For the last token find returns npos; substr then takes
    // all that remains and the position moves to the end, which stops the loop.
    for (std::size_t at = 0; at < alignment.size();) {
      const std::size_t space = alignment.find(' ', at);
      const std::string token = alignment.substr(at, space - at);
      if (token != "-") tokens += (tokens.empty() ? "" : " ") + token;
      at = space == std::string::npos ? alignment.size() : space + 1;
    }
    EXPECT_EQ(tokens, cells[4]) << wordlist[k];
    cogids.insert(cells[5]);
  }
  // As many different COGIDs as set IDs in the dataset, so the numbers run through the whole
  // table; if they began again at each concept there would be fewer.
  EXPECT_EQ(cogids.size(), conceptOfSet.size());
  // A header, one row for each of the 200 concepts and one more row: 202 lines.
  EXPECT_EQ(textLines(fileText(out / "bcubed.tsv")).size(), 1 + 200 + 1u);
}

TEST(CognatesToolThreads, TheSameOnAnyNumberOfThreads) {
  const TempDirectory scratch;
  for (const char* threads : {"1", "5"}) {
    const ProcessOutcome run = runTool({"cognates", leeainu, "--model", "ned", "--cluster", "infomap",
                                        "--threads", threads, "--output-dir",
                                        (scratch.path / threads).string()});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
  }
  // Equal bytes mean that neither the order in which threads finish nor the output path, which
  // differs between the runs, gets into a file.
  EXPECT_EQ(folderFiles(scratch.path / "1"), folderFiles(scratch.path / "5"));
}

TEST(CognatesTool, ProgressOnlyWhenStandardErrorIsATerminal) {
  // The progress line shows at once, not after half a second; 4950 language
  // pairs on one thread take long enough for it to be drawn.
  const TempDirectory scratch;
  std::filesystem::create_directories(scratch.path / "data");
  // 100 languages make 100 * 99 / 2 = 4950 pairs, the total looked for in the progress line below.
  testing::writeDatasetFolder(testing::generateDataset(100, 60), (scratch.path / "data").string());
  // Runs the same command both times; only the kind of standard error and the output folder
  // differ. The delay is set through env, so it reaches the child process alone.
  auto run = [&scratch](const std::string& folder, ErrorStream stream) {
    return testing::runProcess({"/usr/bin/env", "VARLUNE_PROGRESS_DELAY_MS=0", VARLUNE_CLDF_BINARY, "cognates",
                                (scratch.path / "data").string(), "--model", "ned", "--threads", "1",
                                "--output-dir", (scratch.path / folder).string()},
                               VARLUNE_SOURCE_DIR, stream);
  };
  const ProcessOutcome piped = run("piped", ErrorStream::pipe);
  ASSERT_EQ(piped.exitCode, 0) << piped.standardError;
  // A carriage return is what redraws the line in place, so its absence means that no progress was
  // written to the pipe.
  EXPECT_EQ(piped.standardError.find('\r'), std::string::npos);
  const ProcessOutcome shown = run("shown", ErrorStream::terminal);
  ASSERT_EQ(shown.exitCode, 0) << shown.standardError;
  EXPECT_NE(shown.standardError.find("\rvarlune-cldf: judging language pairs ["), std::string::npos)
      << shown.standardError;
  EXPECT_NE(shown.standardError.find("/4950, "), std::string::npos);
  EXPECT_EQ(folderFiles(scratch.path / "piped"), folderFiles(scratch.path / "shown"));
}

TEST(CognatesTool, AConceptWithOneFormIsASetOfItsOwn) {
  const TempDirectory scratch;
  // A forms.csv without metadata is enough for a dataset. The output goes to a folder inside it,
  // which is allowed, unlike the dataset's own folder.
  scratch.write("forms.csv",
                "ID,Language_ID,Parameter_ID,Form\n"
                "a1,a,water,wata\nb1,b,water,wato\nc1,c,water,akwa\na2,a,fire,fojer\n");
  const std::filesystem::path out = scratch.path / "out";
  const ProcessOutcome run =
      runTool({"cognates", scratch.path.string(), "--model", "ned", "--output-dir", out.string()});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  Dataset written;
  DatasetError error;
  ASSERT_TRUE(readDataset(out.string(), written, &error)) << describeDatasetError(error);
  // Row 3 is a2, the one form for fire; its set ID is the concept and a number. The words wata and
  // wato differ in one letter and must share a set, while akwa is left unchecked.
  EXPECT_EQ(written.forms[3].cognateSets, (std::vector<std::string>{"fire-1"}));
  EXPECT_EQ(written.forms[0].cognateSets, written.forms[1].cognateSets);
}

TEST(CognatesTool, FaultsEachWithItsLineAndStatus) {
  const TempDirectory scratch;
  scratch.write("forms.csv", "ID,Language_ID,Parameter_ID,Form\na1,a,water,wata\nb1,b,water,wato\n");
  // An empty text means that just the status and the single line are checked, not the wording.
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string said;
  };
  const std::string out = (scratch.path / "out").string();
  // The first case is a fault of the dataset and gives 1; the other two are faults of the command
  // line and give 2.
  const std::vector<Case> cases = {
      {{"cognates", scratch.path.string(), "--expert", "--output-dir", out}, 1,
       "varlune-cldf: " + scratch.path.string() +
           ": the dataset has no expert cognate sets (no CognateTable), which --expert needs"},
      {{"cognates", kessler, "--threshold", "1.5", "--output-dir", out}, 2,
       "varlune-cldf: --threshold must be a number from 0 to 1, not \"1.5\" (see varlune-cldf "
       "cognates --help)"},
      {{"cognates", kessler, "--cluster", "single"}, 2, ""},
  };
  for (const Case& test : cases) {
    const ProcessOutcome run = runTool(test.arguments);
    EXPECT_EQ(run.exitCode, test.exitCode) << run.standardError;
    const std::vector<std::string> said = textLines(run.standardError);
    ASSERT_EQ(said.size(), 1u) << run.standardError;
    if (!test.said.empty()) {
      EXPECT_EQ(said[0], test.said);
    }
  }
  // The three refused runs share this output path, so one check covers them.
  EXPECT_FALSE(std::filesystem::exists(out));
  // Into the dataset's own folder: refused, nothing changed.
  const std::map<std::string, std::string> before = folderFiles(scratch.path);
  // Writing here would put the new forms.csv over the one being read. The snapshot before it holds
  // the whole folder, so an added file counts as a change too.
  const ProcessOutcome into = runTool({"cognates", scratch.path.string(), "--output-dir", scratch.path.string()});
  EXPECT_EQ(into.exitCode, 1) << into.standardError;
  EXPECT_EQ(folderFiles(scratch.path), before);
}

}  // namespace
}  // namespace varlune
