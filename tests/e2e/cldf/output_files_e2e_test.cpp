// Both tools' outputs go through one writer, seen from outside: the hostile
// names (a stranger's link in a sticky folder, a FIFO, a device, "-", an
// input named as output, a folder) give the same outcome in both; inputs
// that are FIFOs or devices are refused at once; a signal during a write
// removes the temporary files and ends the run with 128 plus its number;
// and two runs into the same outputs never leave a set mixed from both.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "scale_lists.h"
#include "support/process_run.h"
#include "support/temp_files.h"

namespace varlune::testing {
namespace {

namespace fs = std::filesystem;

const std::string leeainu = std::string(VARLUNE_SOURCE_DIR) + "/tests/data/leeainu";
const std::string tinyA = std::string(VARLUNE_SOURCE_DIR) + "/examples/tiny-a.txt";
const std::string tinyB = std::string(VARLUNE_SOURCE_DIR) + "/examples/tiny-b.txt";

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A command of either tool that writes one file, OUT, which stands for the
// name under test; INPUT is a file the command reads.
struct ToolCommand {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
};

std::vector<ToolCommand> oneFileCommands() {
  return {{"report", {VARLUNE_REPORT_BINARY, tinyA, tinyB, "-o", "OUT"}, tinyA},
          {"languages", {VARLUNE_CLDF_BINARY, "languages", leeainu, "-o", "OUT"},
           leeainu + "/forms.csv"},
          {"matrix", {VARLUNE_CLDF_BINARY, "matrix", leeainu, "-o", "OUT", "--format", "nexus"},
           leeainu + "/languages.csv"}};
}

ProcessOutcome runWith(const ToolCommand& command, const std::string& out,
                       const std::string& folder) {
  std::vector<std::string> arguments = command.arguments;
  for (std::string& argument : arguments)
    if (argument == "OUT") argument = out;
  return runProcess(arguments, folder);
}

TEST(OutputFiles, StandardOutputADeviceAndAFifoAreWrittenInPlaceByBothTools) {
  for (const ToolCommand& command : oneFileCommands()) {
    SCOPED_TRACE(command.name);
    TempDirectory scratch;
    const ProcessOutcome toFile = runWith(command, "file.out", scratch.path);
    ASSERT_EQ(toFile.exitCode, 0) << toFile.standardError;
    const std::string expected = fileText(scratch.path / "file.out");
    ASSERT_FALSE(expected.empty());
    const ProcessOutcome dash = runWith(command, "-", scratch.path);
    EXPECT_EQ(dash.exitCode, 0);
    EXPECT_EQ(dash.standardOutput, expected);
    const ProcessOutcome device = runWith(command, "/dev/null", scratch.path);
    EXPECT_EQ(device.exitCode, 0) << device.standardError;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    ASSERT_EQ(::mkfifo((scratch.path / "pipe").c_str(), 0600), 0);
    std::string piped;
    std::thread reader([&] { piped = fileText(scratch.path / "pipe"); });
    const ProcessOutcome fifo = runWith(command, "pipe", scratch.path);
    reader.join();
    EXPECT_EQ(fifo.exitCode, 0) << fifo.standardError;
    EXPECT_EQ(piped, expected);
    EXPECT_TRUE(fs::is_fifo(scratch.path / "pipe"));
    EXPECT_EQ(namesIn(scratch.path), (std::vector<std::string>{"file.out", "pipe"}));
  }
}

TEST(OutputFiles, HostileNamesAreRefusedAlikeByBothToolsWithNothingWritten) {
  for (const ToolCommand& command : oneFileCommands()) {
    SCOPED_TRACE(command.name);
    TempDirectory scratch;
    const std::string victim = scratch.write("victim.txt", "someone's file\n");
    fs::create_directories(scratch.path / "folder");
    fs::create_symlink(command.input, scratch.path / "input-link");
    fs::create_directories(scratch.path / "sticky");
    ::chmod((scratch.path / "sticky").c_str(), 01777);
    fs::create_symlink(victim, scratch.path / "sticky" / "planted");
    const bool planted =
        ::geteuid() != 65534 && ::lchown((scratch.path / "sticky" / "planted").c_str(), 65534, 65534) == 0;
    struct Hostile {
      std::string name;
      std::string holds;
    };
    std::vector<Hostile> names = {
        {command.input, "an input of this run; name another file"},
        {"input-link", "an input of this run; name another file"},
        {"folder", "cannot write folder: it is a folder"},
    };
    if (planted)
      names.push_back({"sticky/planted", "is a link in a sticky world-writable folder"});
    for (const Hostile& hostile : names) {
      SCOPED_TRACE(hostile.name);
      const ProcessOutcome run = runWith(command, hostile.name, scratch.path);
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(textLines(run.standardError).size(), 1u) << run.standardError;
      EXPECT_NE(run.standardError.find(hostile.holds), std::string::npos) << run.standardError;
      EXPECT_EQ(run.standardOutput, "");
    }
    EXPECT_EQ(fileText(victim), "someone's file\n");
    EXPECT_TRUE(fs::is_directory(scratch.path / "folder"));
    EXPECT_EQ(namesIn(scratch.path),
              (std::vector<std::string>{"folder", "input-link", "sticky", "victim.txt"}));
  }
}

TEST(OutputFiles, AFifoOrADeviceAsAnInputIsRefusedAtOnce) {
  TempDirectory scratch;
  ASSERT_EQ(::mkfifo((scratch.path / "pipe").c_str(), 0600), 0);
  const ProcessOutcome cognates =
      runProcess({VARLUNE_REPORT_BINARY, tinyA, tinyB, "--cognates", "pipe"}, scratch.path);
  EXPECT_EQ(cognates.exitCode, 1);
  EXPECT_EQ(cognates.standardError,
            "varlune-report: cannot read pipe: it is a FIFO, not a file\n");
  const ProcessOutcome device =
      runProcess({VARLUNE_REPORT_BINARY, tinyA, tinyB, "--cognates", "/dev/zero"}, scratch.path);
  EXPECT_EQ(device.standardError,
            "varlune-report: cannot read /dev/zero: it is a character device, not a file\n");
  // A dataset whose table is a FIFO.
  fs::create_directories(scratch.path / "dataset");
  scratch.write("dataset/forms.csv", "ID,Language_ID,Parameter_ID,Form\n1,a,c,x\n");
  ASSERT_EQ(::mkfifo((scratch.path / "dataset" / "languages.csv").c_str(), 0600), 0);
  const ProcessOutcome table =
      runProcess({VARLUNE_CLDF_BINARY, "languages", "dataset"}, scratch.path);
  EXPECT_EQ(table.exitCode, 1);
  EXPECT_NE(table.standardError.find("languages.csv: cannot read dataset/languages.csv: it is a "
                                     "FIFO, not a file"),
            std::string::npos)
      << table.standardError;
}

bool anyNameStartsWith(const fs::path& folder, const std::string& prefix) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(prefix)) return true;
  return false;
}

// A set of two outputs whose second is a FIFO with no reader: the tool has
// made the first one's temporary file and waits on the FIFO, where a signal
// finds it.
TEST(OutputFiles, ASignalDuringAWriteRemovesTheTemporaryFilesAndEndsTheRun) {
  struct SetCommand {
    const char* name;
    std::vector<std::string> arguments;
    std::string temporaryPrefix;
  };
  const std::vector<SetCommand> commands = {
      {"report", {VARLUNE_REPORT_BINARY, tinyA, tinyB, "-o", "pipe", "--table", "table.tsv"},
       ".table.tsv.tmp-"},
      {"matrix",
       {VARLUNE_CLDF_BINARY, "matrix", leeainu, "--expert", "--format", "nexus", "-o", "pipe"},
       ".pipe.expert.tmp-"},
  };
  for (const SetCommand& command : commands) {
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(std::string(command.name) + " " + strsignal(signalNumber));
      TempDirectory scratch;
      ASSERT_EQ(::mkfifo((scratch.path / "pipe").c_str(), 0600), 0);
      StartedProcess process = startProcess(command.arguments, scratch.path);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!anyNameStartsWith(scratch.path, command.temporaryPrefix) &&
             std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      const bool waiting = anyNameStartsWith(scratch.path, command.temporaryPrefix);
      ::kill(process.id, signalNumber);
      const ProcessOutcome outcome = finishProcess(process);
      EXPECT_TRUE(waiting) << "the temporary file never appeared";
      EXPECT_EQ(outcome.exitCode, 128 + signalNumber) << outcome.standardError;
      EXPECT_EQ(namesIn(scratch.path), std::vector<std::string>{"pipe"});
    }
  }
}

// The lists of one pair made from two columns at once, into one folder:
// each set on the disk is wholly of one run, its two lists and its cognate
// table of the same column.
TEST(OutputFiles, TwoRunsIntoTheSameOutputsNeverLeaveAMixedSet) {
  TempDirectory scratch;
  for (int trial = 0; trial < 60; ++trial) {
    std::vector<StartedProcess> runs;
    for (const char* column : {"form", "value"})
      runs.push_back(startProcess({VARLUNE_CLDF_BINARY, "lists", leeainu, "yakumo", "kushiro",
                                   "--form", column, "--quiet", "--out", "out"},
                                  scratch.path));
    for (StartedProcess& run : runs) ASSERT_EQ(finishProcess(run).exitCode, 0);
    const std::vector<std::string> first = textLines(fileText(scratch.path / "out" / "yakumo.txt"));
    const std::vector<std::string> second =
        textLines(fileText(scratch.path / "out" / "kushiro.txt"));
    const std::vector<std::string> table =
        textLines(fileText(scratch.path / "out" / "yakumo-kushiro.cognates.tsv"));
    ASSERT_GT(first.size(), 3u);
    ASSERT_GT(table.size(), 3u);
    const bool valueColumn = first[0].ends_with(", value");
    EXPECT_EQ(second[0].ends_with(", value"), valueColumn) << "trial " << trial;
    // The table's forms are the lists' words, line for line.
    EXPECT_EQ(first.size() - 2, table.size() - 1) << "trial " << trial;
    EXPECT_NE(table[1].find("\t" + first[2] + "\t"), std::string::npos) << "trial " << trial;
  }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool underSanitizer = true;
#else
constexpr bool underSanitizer = false;
#endif

// The tool under a limit of its address space far below what the work
// needs: one line on what was being built, exit status 1, no file.
TEST(OutputFiles, MemoryRunningOutIsOneLineAndExitStatusOne) {
  if (underSanitizer) GTEST_SKIP() << "a sanitizer's shadow memory does not fit under the limit";
  TempDirectory scratch;
  const RelatedListTexts lists = relatedListTexts();
  scratch.write("a.txt", lists.first);
  scratch.write("b.txt", lists.second);
  // A FormTable of half a million rows, read whole.
  std::string forms = "ID,Language_ID,Parameter_ID,Form\n";
  for (int row = 0; row < 500000; ++row)
    forms += std::to_string(row) + ",l" + std::to_string(row % 50) + ",c" +
             std::to_string(row % 1000) + ",word\n";
  scratch.write("forms.csv", forms);
  const std::vector<std::string> commands = {
      std::string(VARLUNE_REPORT_BINARY) + " a.txt b.txt --format html -o out.html",
      std::string(VARLUNE_CLDF_BINARY) + " languages forms.csv -o out.phy"};
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    const ProcessOutcome run =
        runProcess({"/bin/bash", "-c", "ulimit -v 80000 && exec " + command}, scratch.path);
    EXPECT_EQ(run.exitCode, 1) << run.standardError;
    ASSERT_EQ(textLines(run.standardError).size(), 1u) << run.standardError;
    const std::string line = run.standardError;
    EXPECT_NE(line.find(": out of memory while "), std::string::npos) << line;
    EXPECT_FALSE(fs::exists(scratch.path / "out.html"));
    EXPECT_FALSE(fs::exists(scratch.path / "out.phy"));
  }
}

}  // namespace
}  // namespace varlune::testing
