// `varlune-cldf matrix --part I/N` and `--merge` as a cluster runs them:
// the parts of a run, 1, 3 or 4 of them, merged in any order, give the
// bytes of the whole run in every format, with the experts' matrix and the
// same notes, under the program's verdicts and a calibrated model's; parts
// that do not make one whole run are refused, and so are options that do
// not go with a part or a merge.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/matrix/generated_dataset.h"
#include "support/temp_files.h"
#include "tool_process.h"

namespace varlune {
namespace {

namespace fs = std::filesystem;
using testing::fileText;
using testing::ProcessOutcome;
using testing::TempDirectory;

// The folder becomes the tool's working directory, so relative names such as "m" or "share1.part"
// land in it and each run can be kept apart from the others.
ProcessOutcome runTool(const std::vector<std::string>& arguments, const fs::path& folder) {
  return testing::runCldfTool(arguments, folder.string());
}

// The files of a folder, by name, with their bytes.
std::vector<std::pair<std::string, std::string>> filesIn(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files.emplace_back(entry.path().filename().string(), fileText(entry.path()));
  std::sort(files.begin(), files.end());
  return files;
}

// A generated dataset of 23 languages (253 pairs) with cognate sets.
const fs::path& generatedDataset() {
  static TempDirectory scratch;
  static const fs::path folder = [] {
    testing::writeDatasetFolder(testing::generateDataset(23, 30), scratch.path.string());
    return scratch.path;
  }();
  return folder;
}

// Runs every share of one matrix in the folder and returns the file names relative to it, in share
// order. Shares count from 1, so a count of 3 gives 1/3, 2/3 and 3/3. The settings are added to
// each call alike, since parts made under different settings do not belong to one run.
std::vector<std::string> partsOf(const fs::path& folder, const std::string& dataset, int count,
                                 const std::vector<std::string>& settings) {
  std::vector<std::string> parts;
  for (int share = 1; share <= count; ++share) {
    const std::string part = "share" + std::to_string(share) + ".part";
    std::vector<std::string> arguments = {"matrix", dataset, "--part",
                                          std::to_string(share) + "/" + std::to_string(count),
                                          "-o", part, "--threads", "2"};
    arguments.insert(arguments.end(), settings.begin(), settings.end());
    const ProcessOutcome outcome = runTool(arguments, folder);
    // A failed share is recorded but does not stop the loop, and its name is still returned, so
    // the merge that follows will fail as well.
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError;
    parts.push_back(part);
  }
  return parts;
}

TEST(MatrixParts, OneThreeAndFourPartsMergedGiveTheWholeRunInEveryFormat) {
  const std::string dataset = generatedDataset().string();
  // The program's verdicts, and a calibrated model's, whose p each part keeps.
  const std::vector<std::vector<std::string>> settings = {
      {}, {"--pass", "1", "--minimum-match", "0"}, {"--model", "calibrated", "--permutations", "9"}};
  for (const std::vector<std::string>& setting : settings) {
    // A single part is the whole run in the part format. The 253 pairs divide evenly by neither 3
    // (84 each, one over) nor 4 (63 each, one over), so the uneven split is covered too.
    for (int count : {1, 3, 4}) {
      TempDirectory partsFolder;
      // The parts are made once for each setting and count, then merged into every format and
      // label style: the format is chosen at the merge and is not stored in a part.
      std::vector<std::string> parts = partsOf(partsFolder.path, dataset, count, setting);
      std::reverse(parts.begin(), parts.end());  // any order
      for (const char* format : {"phylip", "phylip-strict", "nexus", "square", "pairs"}) {
        for (const char* labels : {"id", "name"}) {
          SCOPED_TRACE(std::to_string(count) + " parts, " + format + ", labels " + labels);
          TempDirectory whole;
          TempDirectory merged;
          // Both runs write to "m" in folders of their own, so the file names can be compared
          // along with the bytes. The name has no extension, which leaves the choice to --format.
          std::vector<std::string> wholeArguments = {"matrix", dataset, "--format", format,
                                                     "--labels", labels, "--expert", "-o", "m"};
          // Only the whole run is given the settings. The merge has to take them from the parts,
          // and it refuses --pass and --model when they are passed to it.
          wholeArguments.insert(wholeArguments.end(), setting.begin(), setting.end());
          const ProcessOutcome fromWhole = runTool(wholeArguments, whole.path);
          std::vector<std::string> mergeArguments = {"matrix", "--merge"};
          // The merge runs in another folder than the one holding the parts, so their full paths
          // are needed.
          for (const std::string& part : parts)
            mergeArguments.push_back((partsFolder.path / part).string());
          for (const std::string& option :
               {std::string("--format"), std::string(format), std::string("--labels"),
                std::string(labels), std::string("--expert"), std::string("-o"), std::string("m")})
            mergeArguments.push_back(option);
          const ProcessOutcome fromParts = runTool(mergeArguments, merged.path);
          ASSERT_EQ(fromWhole.exitCode, 0) << fromWhole.standardError;
          ASSERT_EQ(fromParts.exitCode, 0) << fromParts.standardError;
          // The messages must match to the byte, so a merge may not mention its parts or their
          // paths in a successful run.
          EXPECT_EQ(fromParts.standardError, fromWhole.standardError);
          EXPECT_EQ(filesIn(merged.path), filesIn(whole.path));
          // Two empty folders would compare equal, so at least one file has to be there.
          EXPECT_FALSE(filesIn(whole.path).empty());
        }
      }
    }
  }
}

TEST(MatrixParts, PartsThatDoNotMakeOneRunAreRefused) {
  const std::string dataset = generatedDataset().string();
  TempDirectory folder;
  const std::vector<std::string> three = partsOf(folder.path, dataset, 3, {});
  TempDirectory otherFolder;
  // The same dataset and the same split, differing only in the minimum match, 30 instead of the
  // default 50. The share numbers fit perfectly, so only a record of the settings can tell that
  // this part belongs elsewhere.
  const std::vector<std::string> other = partsOf(otherFolder.path, dataset, 3, {"--minimum-match", "30"});
  {
    // The braces close the stream before the tool runs; without them part of the text could still
    // sit in the buffer.
    std::ofstream cut(folder.path / "cut.part");
    const std::string text = fileText(folder.path / three[1]);
    cut << text.substr(0, text.size() / 2);
  }
  std::ofstream(folder.path / "other.txt") << "not a part\n";
  const std::string otherPart = (otherFolder.path / other[1]).string();
  struct Case {
    std::vector<std::string> parts;
    std::string said;
  };
  // Names are relative to the folder the tool runs in, except otherPart, which lives elsewhere and
  // needs its full path. The first case spells out the whole line; the others give only the part
  // that matters.
  const std::vector<Case> cases = {
      {{three[0], three[2]}, "varlune-cldf: share 2 of 3 is missing: give every part of the run\n"},
      {{three[0], three[1], three[1], three[2]}, "share 2 of 3 is given twice"},
      {{three[0], otherPart, three[2]}, "a part of another run"},
      {{three[0], "cut.part", three[2]}, "the part ends early"},
      {{"other.txt"}, "other.txt:1: not a part of a matrix"},
      {{"none.part"}, "cannot open none.part"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"matrix", "--merge"};
    arguments.insert(arguments.end(), c.parts.begin(), c.parts.end());
    const ProcessOutcome outcome = runTool(arguments, folder.path);
    SCOPED_TRACE(outcome.standardError);
    // A bad set of parts counts as bad data, status 1, even when a part cannot be opened at all.
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(testing::textLines(outcome.standardError).size(), 1u);
    EXPECT_NE(outcome.standardError.find(c.said), std::string::npos);
    EXPECT_EQ(outcome.standardOutput, "");
  }
}

TEST(MatrixParts, OptionsThatDoNotGoWithAPartOrAMergeAreAWrongLine) {
  const std::string dataset = generatedDataset().string();
  TempDirectory folder;
  // Share numbers run from 1 to the count, so 0/3 and 4/3 lie just outside either end. No a.part
  // exists in the folder, yet status 2 is expected and not the 1 of a part that cannot be opened:
  // the options are judged before any part is read.
  const std::vector<std::vector<std::string>> lines = {
      {"matrix", dataset, "--part", "0/3"},
      {"matrix", dataset, "--part", "4/3"},
      {"matrix", dataset, "--part", "two"},
      {"matrix", dataset, "--part", "1/3", "--format", "nexus"},
      {"matrix", dataset, "--part", "1/3", "--expert"},
      {"matrix", "--merge", "a.part", "--pass", "1"},
      {"matrix", "--merge", "a.part", "--model", "ned"},
      {"matrix", "--merge", "a.part", "--part", "1/2"},
      {"matrix", dataset, dataset},
  };
  for (const std::vector<std::string>& line : lines) {
    const ProcessOutcome outcome = runTool(line, folder.path);
    SCOPED_TRACE(outcome.standardError);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(testing::textLines(outcome.standardError).size(), 1u);
    EXPECT_NE(outcome.standardError.find("(see varlune-cldf matrix --help)"), std::string::npos);
  }
}

}  // namespace
}  // namespace varlune
