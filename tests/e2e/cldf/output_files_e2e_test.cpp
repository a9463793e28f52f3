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

#include "e2e/scale_lists.h"
#include "support/matrix/matrix_parsers.h"
#include "support/process_run.h"
#include "support/temp_files.h"
#include "support/tsv_text.h"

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
    for (StartedProcess& run : runs) {
      const ProcessOutcome outcome = finishProcess(run);
      ASSERT_EQ(outcome.exitCode, 0) << outcome.standardError;
    }
    const fs::path pair = scratch.path / "out" / "yakumo-kushiro";
    const std::vector<std::string> first = textLines(fileText(pair / "yakumo.txt"));
    const std::vector<std::string> second = textLines(fileText(pair / "kushiro.txt"));
    const std::vector<std::string> table = textLines(fileText(pair / "cognates.tsv"));
    ASSERT_GT(first.size(), 3u);
    ASSERT_GT(table.size(), 3u);
    // The Value column keeps what the Form column drops (brackets), so the
    // two runs' words differ; each set's table holds its own lists' words.
    EXPECT_EQ(first.size() - 2, table.size() - 1) << "trial " << trial;
    for (std::size_t word = 2; word < first.size(); ++word) {
      const std::vector<std::string> cells = tsvRows(table[word - 1] + "\n").front();
      ASSERT_EQ(cells.size(), 8u) << table[word - 1];
      EXPECT_EQ(cells[3], first[word]) << "trial " << trial << ", pair " << word - 1;
      EXPECT_EQ(cells[4], second[word]) << "trial " << trial << ", pair " << word - 1;
    }
  }
}

// Every line either tool said: its name first, no control byte, no
// bidirectional control, nothing but one line each.
void expectSafeMessages(const std::string& said, const std::string& tool) {
  for (const std::string& line : textLines(said)) {
    EXPECT_TRUE(line.starts_with(tool + ": ")) << line;
    for (char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 32 && c != '\r') << line;
    EXPECT_EQ(line.find("\xe2\x80\xae"), std::string::npos) << line;
  }
}

// Hostile data through both tools: a language ID of 245 bytes, IDs and
// names with a line break, an escape sequence and a bidirectional override.
// The files get names a folder can hold, the tables keep their rows, the
// labels are one word, and no byte of it reaches standard error raw.
TEST(OutputFiles, HostileIdsAndNamesAreWrittenSafelyByBothTools) {
  TempDirectory scratch;
  const std::string longId(245, 'x');
  const std::string bidiName = "Ab\xe2\x80\xae" "dc";
  fs::create_directories(scratch.path / "data");
  scratch.write("data/languages.csv", "ID,Name\n" + longId + ",Long\n\"new\nline\",\"Esc\x1b[2Jape\"\n"
                                      "bidi," + bidiName + "\n");
  std::string forms = "ID,Language_ID,Parameter_ID,Form\n";
  const std::vector<std::string> ids = {longId, "\"new\nline\"", "bidi"};
  const std::vector<std::vector<std::string>> words = {
      {"water", "hand", "eye"}, {"wasser", "hant", "auge"}, {"vatten", "hand", "oga"}};
  int row = 0;
  for (std::size_t language = 0; language < ids.size(); ++language)
    for (std::size_t meaning = 0; meaning < 3; ++meaning)
      forms += std::to_string(++row) + "," + ids[language] + ",c" + std::to_string(meaning) + "," +
               words[language][meaning] + "\n";
  scratch.write("data/forms.csv", forms);

  const ProcessOutcome languages = runProcess({VARLUNE_CLDF_BINARY, "languages", "data"}, scratch.path);
  ASSERT_EQ(languages.exitCode, 0) << languages.standardError;
  EXPECT_EQ(tsvRows(languages.standardOutput).size(), 4u) << languages.standardOutput;

  const ProcessOutcome lists = runProcess(
      {VARLUNE_CLDF_BINARY, "lists", "data", longId, "new\nline", "--out", "out"}, scratch.path);
  ASSERT_EQ(lists.exitCode, 0) << lists.standardError;
  expectSafeMessages(lists.standardError, "varlune-cldf");
  ASSERT_EQ(namesIn(scratch.path / "out").size(), 1u);
  const fs::path pair = scratch.path / "out" / namesIn(scratch.path / "out").front();
  EXPECT_LE(pair.filename().string().size(), 255u);
  const std::vector<std::string> files = namesIn(pair);
  ASSERT_EQ(files.size(), 2u) << "no cognate table without cognate sets";
  EXPECT_EQ(files[0], "new%0Aline.txt");

  // The report of the long ID's lists: its label is the long ID, its notes one line each.
  const ProcessOutcome longReport = runProcess(
      {VARLUNE_REPORT_BINARY, (pair / files[1]).string(), (pair / files[0]).string(), "--format",
       "edictor", "--summary", "run.json"},
      scratch.path);
  ASSERT_EQ(longReport.exitCode, 0) << longReport.standardError;
  EXPECT_EQ(tsvRows(longReport.standardOutput)[1][1], files[1].substr(0, files[1].size() - 4));

  // A bad cell of the experts' file is said escaped and cut short.
  const std::string badCell = "\x1b]0;retitled\x07\x1b[2J" + std::string(80, 'q');
  scratch.write("bad.tsv", "pair\tfirst_form\tsecond_form\tcognate\n1\tw\tw\t" + badCell + "\n");
  const ProcessOutcome bad = runProcess(
      {VARLUNE_REPORT_BINARY, (pair / files[1]).string(), (pair / files[0]).string(), "--cognates",
       "bad.tsv"},
      scratch.path);
  EXPECT_EQ(bad.exitCode, 1);
  expectSafeMessages(bad.standardError, "varlune-report");
  EXPECT_NE(bad.standardError.find("the cognate cell \"\\x1B]0;retitled\\x07\\x1B[2Jqqq"),
            std::string::npos)
      << bad.standardError;
  EXPECT_NE(bad.standardError.find("qqq...\" is none of yes, no and unknown"), std::string::npos);

  const ProcessOutcome bidiLists =
      runProcess({VARLUNE_CLDF_BINARY, "lists", "data", "bidi", "Esc\x1b[2Jape", "--out", "out"},
                 scratch.path);
  ASSERT_EQ(bidiLists.exitCode, 0) << bidiLists.standardError;
  const fs::path bidiPair = scratch.path / "out" / "bidi-new%0Aline";
  ASSERT_TRUE(fs::exists(bidiPair / "bidi.txt"));
  EXPECT_TRUE(textLines(fileText(bidiPair / "bidi.txt"))[0].starts_with("Ab")) << "its title";

  for (const char* format : {"edictor", "html", "tsv"}) {
    SCOPED_TRACE(format);
    const ProcessOutcome report = runProcess(
        {VARLUNE_REPORT_BINARY, (bidiPair / "bidi.txt").string(),
         (bidiPair / "new%0Aline.txt").string(), "--labels", "name", "--format", format},
        scratch.path);
    ASSERT_EQ(report.exitCode, 0) << report.standardError;
    expectSafeMessages(report.standardError, "varlune-report");
    EXPECT_EQ(report.standardOutput.find("\xe2\x80\xae"), std::string::npos)
        << "the bidirectional override is written visibly or not at all";
    EXPECT_EQ(report.standardOutput.find('\x1b'), std::string::npos);
    if (std::string(format) == "edictor") {
      const auto rows = tsvRows(report.standardOutput);
      ASSERT_EQ(rows.size(), 7u);
      EXPECT_EQ(rows[1][1], "Ab_dc");
      EXPECT_EQ(rows[2][1], "Esc_2Jape") << "the list held a space for the escape, then [";
    }
  }

  for (const char* labels : {"id", "name"}) {
    SCOPED_TRACE(labels);
    const ProcessOutcome nexus = runProcess(
        {VARLUNE_CLDF_BINARY, "matrix", "data", "--format", "nexus", "--labels", labels},
        scratch.path);
    ASSERT_EQ(nexus.exitCode, 0) << nexus.standardError;
    expectSafeMessages(nexus.standardError, "varlune-cldf");
    DistanceMatrix matrix;
    std::string err;
    ASSERT_TRUE(parseNexus(nexus.standardOutput, matrix, &err)) << err << nexus.standardOutput;
    EXPECT_EQ(matrix.labels.size(), 3u);
    for (const std::string& label : matrix.labels)
      EXPECT_EQ(label.find_first_of(" \n\x1b-'"), std::string::npos) << label;
  }

  // A name that fits no language, said with its escape visible and cut short.
  const ProcessOutcome unknown = runProcess(
      {VARLUNE_CLDF_BINARY, "lists", "data", "bidi", "no\x1b]0;title\x07" + std::string(100, 'z')},
      scratch.path);
  EXPECT_EQ(unknown.exitCode, 2);
  expectSafeMessages(unknown.standardError, "varlune-cldf");
  EXPECT_NE(unknown.standardError.find("no language \"no\\x1B]0;title\\x07zzz"), std::string::npos)
      << unknown.standardError;
  EXPECT_NE(unknown.standardError.find("zzz...\" in the dataset"), std::string::npos);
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
