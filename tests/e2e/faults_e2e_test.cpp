// The real binary under bad input, faults and scale: files that go away or
// are no files, binary and huge files, words full of control bytes, input
// that ends half way, signals, suspension, resizing, and the largest lists.
// Whatever happens, the terminal shows what the screen model says and is
// left sane.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <poll.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "text/letters_text.h"
#include "flow/driver.h"
#include "e2e/scale_lists.h"
#include "support/run_fixture.h"
#include "support/tmux_session.h"

namespace varlune::testing {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

const std::string browserPrompt = "O(ther pass), Q(uit) ?";

// The address sanitizer's own bookkeeping would swamp a program's memory.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
constexpr bool addressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool addressSanitizer = false;
#endif

bool terminalIsSane(const std::string& mode) {
  return mode.find(" echo ") != std::string::npos &&
         mode.find(" icanon ") != std::string::npos && mode.find("-echo ") == std::string::npos;
}

// The screen model after the keys, the program run in-process on the same
// files.
ScreenModel modelScreen(const std::string& keyBytes) {
  Console console = scriptedConsole(keyBytes);
  Run run;
  try {
    runProgram(console, run);
  } catch (const ProgramExit&) {
  }
  return console.screen;
}

// The rows as one text, as the program wrote it: a line that went on past
// column 80 reads on unbroken.
std::string joinedRows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) {
    text += row;
    if (row.size() < screenColumns) text.append(screenColumns - row.size(), ' ');
  }
  return text;
}

bool waitForJoinedText(TmuxSession& session, const std::string& text,
                       std::chrono::milliseconds timeout = seconds(20)) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    if (joinedRows(captureRows(session)).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

// Waits until the terminal shows exactly these rows; gives what it showed last.
std::vector<std::string> waitForRows(TmuxSession& session,
                                     const std::vector<std::string>& expected,
                                     std::chrono::milliseconds timeout = seconds(20)) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<std::string> shown = captureRows(session);
  while (shown != expected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    shown = captureRows(session);
  }
  return shown;
}

// The part of the model that a smaller terminal shows: the part nearest the
// top left corner that still holds the cursor. The model's rows must be ASCII.
std::vector<std::string> viewOf(const ScreenModel& model, int columns, int rows) {
  int top = std::max(1, model.cursorRow - rows + 1);
  int left = std::max(1, model.cursorColumn - columns + 1);
  std::vector<std::string> view;
  for (int row = top; row < top + rows; ++row) {
    if (row > screenRows) {  // a larger terminal is blank below the screen
      view.emplace_back();
      continue;
    }
    std::string text = rowText(model, row).substr(static_cast<std::size_t>(left - 1),
                                                  static_cast<std::size_t>(columns));
    text.erase(text.find_last_not_of(' ') + 1);
    view.push_back(text);
  }
  return view;
}

// Whether the program has ended within the time, whoever reaps it.
bool waitForProgramEnd(TmuxSession& session, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (programRuns(session)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::string stopLine(int errorNumber, const std::string& place) {
  return "Runtime error " + std::to_string(errorNumber) + " at " + place + ".";
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

struct FaultsE2e : ::testing::Test {
  TmuxSession session;
  TempDirectory files;
  std::string good = files.write("good.txt", wordListText("Good", {"water", "fire", "stone"}));
  std::string other = files.write("other.txt", wordListText("Other", {"wasser", "feuer", "stein"}));

  void start() { startWith(shellQuoted(VARLUNE_BINARY)); }
  void startWith(const std::string& commandLine) {
    startProgramCommand(session, commandLine, 80, 25, files.path.string());
    ASSERT_TRUE(waitForText(session, "The first wordlist is in file:"));
  }
  void typeNames(const std::string& first, const std::string& second) {
    typeText(session, first);
    pressKeys(session, "Enter");
    typeText(session, second);
    pressKeys(session, "Enter");
  }
  void startBrowsing(const std::string& first, const std::string& second,
                     std::chrono::milliseconds timeout = seconds(20)) {
    start();
    typeNames(first, second);
    ASSERT_TRUE(waitForText(session, browserPrompt, timeout));
  }
  // Expects the terminal to show exactly the model's screen for the keys.
  void expectShowsModel(const std::string& keyBytes) {
    std::vector<std::string> expected = allRows(modelScreen(keyBytes));
    EXPECT_EQ(waitForRows(session, expected), expected)
        << "after the keys " << ::testing::PrintToString(keyBytes);
  }
};

// Waits for a file to be closed after reading, as the prompt's test of a
// name does.
struct CloseWatch {
  int fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  explicit CloseWatch(const std::string& path) {
    inotify_add_watch(fd, path.c_str(), IN_CLOSE_NOWRITE);
  }
  ~CloseWatch() { close(fd); }
  bool wait(std::chrono::milliseconds timeout) const {
    pollfd ready{fd, POLLIN, 0};
    return poll(&ready, 1, static_cast<int>(timeout.count())) == 1;
  }
};

// A file that the prompt found but that has gone, or may no longer be read,
// when the loader comes to it. The terminal's output is held from the last
// answer on, so the program, which paints "Reading from file" before it
// loads, waits in that paint; the change is made once the prompt has tested
// and closed both files, and the output is then released. The program runs
// as nobody when the test runs as root, for whom no file is denied, from a
// copy where nobody may run it.
struct GoneCase {
  const char* name;
  bool secondFile;  // the file that changes: the second, or the first
  bool removed;     // removed, or made unreadable
  int errorNumber;
};

void PrintTo(const GoneCase& c, std::ostream* out) { *out << c.name; }

struct FileGoneBeforeLoading : FaultsE2e, ::testing::WithParamInterface<GoneCase> {};

TEST_P(FileGoneBeforeLoading, StopsWithTheOpenError) {
  const GoneCase& gone = GetParam();
  std::filesystem::permissions(files.path, std::filesystem::perms::owner_all |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_read |
                                               std::filesystem::perms::others_exec);
  if (!gone.removed && geteuid() == 0) {
    const std::string copy = (files.path / "varlune").string();
    std::filesystem::copy_file(VARLUNE_BINARY, copy);
    startWith("setpriv --reuid=65534 --regid=65534 --clear-groups " + shellQuoted(copy));
  } else {
    start();
  }
  const std::string& changed = gone.secondFile ? other : good;
  typeText(session, good);
  pressKeys(session, "Enter");
  typeText(session, other);
  ASSERT_TRUE(waitForText(session, "the other wordlist is in file: " + other));
  CloseWatch watch(other);
  holdTerminalOutput(session, true);
  pressKeys(session, "Enter");
  const bool tested = watch.wait(seconds(30));
  if (gone.removed) {
    std::filesystem::remove(changed);
  } else {
    std::filesystem::permissions(changed, std::filesystem::perms::none);
  }
  holdTerminalOutput(session, false);
  ASSERT_TRUE(tested) << "the prompt never tested the second file";
  EXPECT_EQ(waitForExit(session, seconds(30)), gone.errorNumber);
  EXPECT_TRUE(waitForJoinedText(session, stopLine(gone.errorNumber, "opening " + quoted(changed))))
      << joinedRows(captureRows(session));
  EXPECT_TRUE(terminalIsSane(terminalModeAfterExit(session)));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FileGoneBeforeLoading,
    ::testing::Values(GoneCase{"FirstRemoved", false, true, 2},
                      GoneCase{"SecondMadeUnreadable", true, false, 5}),
    [](const ::testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

// Names that open but are no word-list file: the prompt must not wait on a
// pipe that has no writer, and must not read a device.
TEST_F(FaultsE2e, NamesThatAreNoFileAreNotFoundAtThePrompt) {
  const std::string pipe = (files.path / "pipe").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  start();
  for (const std::string& name : {files.path.string(), pipe, std::string("/dev/zero")}) {
    typeNames(name, good);
    EXPECT_TRUE(waitForText(session, "I could not find " + quoted(name))) << name;
    ASSERT_TRUE(waitForText(session, "Try again:"));
  }
  pressKeys(session, "Enter");
  EXPECT_EQ(waitForExit(session), 0);
}

// The program's own binary as a word list: its count is no number. The stop
// names it, and none of its bytes reach the terminal.
// The head of an executable: its magic, header bytes of every kind (NUL,
// controls, bytes above 127) and an early line end, so that the word count's
// line is binary too. Written out rather than copied from a built program,
// whose bytes, and so where its lines end, change from build to build.
std::string executableHead() {
  std::string bytes("\x7f" "ELF\x02\x01\x01", 7);
  bytes.append(9, '\0');
  bytes += '\n';
  bytes += std::string("\x02\x00\x3e\x00\x01\x00\x00\x00\xff\xfe\x10\n", 12);
  for (int round = 0; round < 4; ++round) {
    for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  }
  return bytes;
}

TEST_F(FaultsE2e, BinaryFileStopsWith106AndNothingRawReachesTheTerminal) {
  const std::string binary = files.write("varlune-copy", executableHead());
  start();
  const std::string title = paneTitle(session);
  typeNames(binary, good);
  EXPECT_EQ(waitForExit(session), 106);
  expectShowsModel(binary + "\r" + good + "\r");
  EXPECT_TRUE(waitForJoinedText(session, "Runtime error 106 at reading the word count of " +
                                             quoted(binary) + " (line "));
  EXPECT_EQ(paneTitle(session), title);
  EXPECT_TRUE(terminalIsSane(terminalModeAfterExit(session)));
}

// An 8-bit list whose words hold every byte but the line ends and byte 26:
// each is shown as the PC's code page shows it, and the screen as the model
// has it.
TEST_F(FaultsE2e, EveryByteOfAnEightBitListIsShownAsItsPicture) {
  std::vector<std::string> words(1);
  for (int byte = 0; byte < 256; ++byte) {
    if (byte == '\n' || byte == '\r' || byte == 26) continue;
    if (words.back().size() == 12) words.emplace_back();
    words.back() += static_cast<char>(byte);
  }
  const std::string bytes = files.write("bytes.txt", wordListText("Bytes", words));
  startBrowsing(bytes, good);
  std::string keys = bytes + "\r" + good + "\r";
  for (std::size_t pair = 1; pair <= words.size(); ++pair) {
    expectShowsModel(keys);
    typeText(session, "N");
    keys += "N";
  }
}

// 100 MB: 32767 lines of 3200 letters. Of each line 255 bytes are kept, so
// the program needs a small part of the file's size, and it gets through.
TEST_F(FaultsE2e, HugeFileLoadsInBoundedMemory) {
  const std::string huge = (files.path / "huge.txt").string();
  constexpr int lineLength = 3200;
  {
    std::ofstream out(huge, std::ios::binary);
    out << "Huge\r\n" << maxWordCount << "\r\n";
    std::uint32_t state = 1;
    std::string line(lineLength + 2, '\n');
    for (int number = 1; number <= maxWordCount; ++number) {
      for (int position = 0; position < lineLength; ++position) {
        state = state * 1664525u + 1013904223u;
        line[static_cast<std::size_t>(position)] = static_cast<char>('a' + (state >> 24) % 26);
      }
      line[lineLength] = '\r';
      out << line;
    }
  }
  const auto fileSize = static_cast<long>(std::filesystem::file_size(huge));
  ASSERT_GT(fileSize, 100'000'000L);
  startBrowsing(huge, good, minutes(5));
  EXPECT_TRUE(waitForJoinedText(session, "/water  (word pair #1, pass #1)"));
  pressKeys(session, "End");
  EXPECT_TRUE(waitForJoinedText(session, "/  (word pair #32767, pass #1)", minutes(1)));
  if (!addressSanitizer) {
    long peakKilobytes = programPeakMemoryKilobytes(session);
    ASSERT_GT(peakKilobytes, 0);
    EXPECT_LT(peakKilobytes * 1024, fileSize / 2) << "peak " << peakKilobytes << " kB";
  }
  typeText(session, "Q");
  typeText(session, "Q");
  EXPECT_EQ(waitForExit(session, minutes(1)), 0);
}

// A word line of 10,000 characters: its first 255 are the word.
TEST_F(FaultsE2e, WordLineOfTenThousandCharactersKeepsItsFirst255) {
  std::string longLine;
  while (longLine.size() < 10'000) longLine += "abcdefghijklmnopqrstuvwxyz";
  longLine.resize(10'000);
  const std::string first = files.write("first.txt", wordListText("Short", {"abc", "de"}));
  const std::string second = files.write("second.txt", wordListText("Long", {longLine, "df"}));
  startBrowsing(first, second);
  expectShowsModel(first + "\r" + second + "\r");
  EXPECT_NE(joinedRows(captureRows(session))
                .find("abc/" + longLine.substr(0, 255) + "  (word pair #1, pass #1)"),
            std::string::npos);
}

// Words that hold escape sequences, a bell and a C1 control: the terminal
// shows their pictures, keeps its title and its layout.
TEST_F(FaultsE2e, ControlBytesInWordsReachTheTerminalAsPictures) {
  const std::string first = files.write(
      "controls.txt",
      wordListText("Controls", {"a\x1b[2Jb", "\x07" "bell", "x\x1b]0;title\x07y", "c\xC2\x9B" "2Jd"}));
  const std::string second = files.write("plain.txt", wordListText("Plain", {"ab", "bell", "xy", "cd"}));
  const std::vector<std::string> pairLines = {
      "a\u2190[2Jb/ab  (word pair #1, pass #1)",
      "\u2022bell/bell  (word pair #2, pass #1)",
      "x\u2190]0;title\u2022y/xy  (word pair #3, pass #1)",
      "c\uFFFD2Jd/cd  (word pair #4, pass #1)"};
  start();
  const std::string title = paneTitle(session);
  typeNames(first, second);
  std::string keys = first + "\r" + second + "\r";
  for (const std::string& pairLine : pairLines) {
    if (&pairLine != &pairLines.front()) {
      typeText(session, "N");
      keys += "N";
    }
    expectShowsModel(keys);
    std::vector<std::string> rows = captureRows(session);
    EXPECT_TRUE(std::find(rows.begin(), rows.end(), pairLine) != rows.end())
        << pairLine << " is not among " << ::testing::PrintToString(rows);
  }
  EXPECT_EQ(paneTitle(session), title);
}

// A model row as the terminal shows it: a letter two columns wide stands on
// the blank cell to its right.
std::string terminalRowOf(const ScreenModel& model, int row) {
  const auto& cells = screenRow(model, row);
  std::string text;
  for (std::size_t column = 0; column < cells.size(); ++column) {
    text += cells[column].text.empty() ? " " : cells[column].text;
    bool blankToTheRight = column + 1 < cells.size() &&
                           (cells[column + 1].text.empty() || cells[column + 1].text == " ");
    if (displayWidth(cells[column].text) == 2 && blankToTheRight) ++column;
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Letters two columns wide head the grid's rows and columns; painting the
// blank beside one must not erase it.
TEST_F(FaultsE2e, WideLettersStayVisibleInTheGrid) {
  const std::string first = files.write("wide.txt", wordListText("Wide", {"\u6C34\u706B\u5C71"}));
  const std::string second = files.write("also-wide.txt", wordListText("Wide too", {"\u5C71\u6C34"}));
  startBrowsing(first, second);
  const ScreenModel model = modelScreen(first + "\r" + second + "\r");
  const int headerRow = 12 - 3;
  std::vector<std::string> expected;
  for (int row = headerRow; row <= headerRow + 3; ++row) expected.push_back(terminalRowOf(model, row));
  ASSERT_EQ(expected[0], "    \u5C71  \u6C34");
  std::vector<std::string> rows = captureRows(session);
  ASSERT_GE(rows.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(rows.begin() + headerRow - 1, rows.begin() + headerRow + 3),
            expected);
}

// Keyboard input from a pipe that ends in the middle of something: the run
// ends with exit code 0 and leaves the screen as it stood.
TEST(FaultsWithoutTerminal, InputEndingHalfWayEndsTheRun) {
  struct Ending {
    const char* keys;
    const char* lastText;
  };
  const Ending endings[] = {
      {"a\rb\rJ1", "Jump to word pair #1"},
      {"a\rb\rM3", "Minimum for a match (0..80): 3"},
      {"a\rb\rQ", "Really quit? If yes, press Q again:"},
      {"a\rb\r\x1b[", browserPrompt.c_str()},
      {"a\rb", "the other wordlist is in file: b"},
  };
  TempDirectory files;
  files.write("a", wordListText("A", {"water", "fire"}));
  files.write("b", wordListText("B", {"wasser", "feuer"}));
  for (const Ending& ending : endings) {
    files.write("keys", ending.keys);
    const std::string dir = files.path.string();
    const std::string command = "cd " + shellQuoted(dir) + " && timeout 30 " +
                                shellQuoted(VARLUNE_BINARY) + " < keys > screen 2> errors";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << ending.keys;
    EXPECT_EQ(WEXITSTATUS(status), 0) << ::testing::PrintToString(ending.keys);
    std::string screen = fileText(dir + "/screen");
    EXPECT_NE(screen.find(ending.lastText), std::string::npos)
        << ::testing::PrintToString(ending.keys) << "\n" << screen;
    EXPECT_EQ(fileText(dir + "/errors"), "");
  }
}

// Standard output a pipe whose reader has gone: the write of the last
// screen fails, and the run ends with the stop for a failed write, 101,
// said on standard error, not killed by the broken pipe.
TEST(FaultsWithoutTerminal, ClosedOutputPipeEndsWith101) {
  TempDirectory files;
  files.write("a", wordListText("A", {"water", "fire"}));
  files.write("b", wordListText("B", {"wasser", "feuer"}));
  files.write("keys", "a\rb\rQQ");
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  close(output[0]);  // no reader, from the start
  const std::string dir = files.path.string();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(output[1], STDOUT_FILENO);
    close(output[1]);
    const std::string command = "cd " + shellQuoted(dir) + " && exec " +
                                shellQuoted(VARLUNE_BINARY) + " < keys 2> errors";
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(output[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 101);
  EXPECT_NE(fileText(dir + "/errors").find("Runtime error 101 at "), std::string::npos)
      << fileText(dir + "/errors");
}

// Ctrl-C, a termination, a hang-up and every other signal that ends a
// process (a quit, by its key too, the user signals, an alarm, an abort, a
// real-time signal) while a pair is shown: the last screen stays, the
// terminal is sane, wraps long lines and shows its cursor again, and the
// program ends by the signal, so the shell's exit code tells it.
// Also a termination while the terminal takes no output (held, as behind a
// stalled connection) and the program waits to paint the next pair: it must
// end all the same.
struct EndSignal {
  const char* name;
  const char* keyNames;  // a key to press, or none
  int signalNumber;      // a signal to send, or 0
  int exitCode;
  bool outputHeld = false;
};

void PrintTo(const EndSignal& c, std::ostream* out) { *out << c.name; }

struct EndSignalWhileBrowsing : FaultsE2e, ::testing::WithParamInterface<EndSignal> {};

TEST_P(EndSignalWhileBrowsing, EndsSaneWithItsExitCode) {
  const EndSignal& end = GetParam();
  startBrowsing(good, other);
  typeText(session, "N");
  ASSERT_TRUE(waitForText(session, "(word pair #2, pass #1)"));
  if (end.outputHeld) {
    holdTerminalOutput(session, true);
    typeText(session, "N");
  }
  if (end.signalNumber != 0) signalProgram(session, end.signalNumber);
  if (*end.keyNames != '\0') pressKeys(session, end.keyNames);
  // The shell that reports a program ended by a signal writes to the
  // terminal too; only the program must not wait for it.
  if (end.outputHeld) {
    EXPECT_TRUE(waitForProgramEnd(session, seconds(10)));
    holdTerminalOutput(session, false);
  }
  EXPECT_EQ(waitForExit(session), end.exitCode);
  EXPECT_TRUE(terminalIsSane(terminalModeAfterExit(session)));
  EXPECT_TRUE(terminalAutowraps(session));
  EXPECT_TRUE(terminalShowsCursor(session));
  EXPECT_TRUE(waitForText(session, "fire/feuer  (word pair #2, pass #1)"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, EndSignalWhileBrowsing,
    ::testing::Values(EndSignal{"CtrlC", "C-c", 0, 130}, EndSignal{"Termination", "", SIGTERM, 143},
                      EndSignal{"HangUp", "", SIGHUP, 129},
                      EndSignal{"Quit", "", SIGQUIT, 128 + SIGQUIT},
                      EndSignal{"UserSignal1", "", SIGUSR1, 128 + SIGUSR1},
                      EndSignal{"UserSignal2", "", SIGUSR2, 128 + SIGUSR2},
                      EndSignal{"Alarm", "", SIGALRM, 128 + SIGALRM},
                      EndSignal{"QuitKey", "'C-\\'", 0, 128 + SIGQUIT},
                      EndSignal{"Abort", "", SIGABRT, 128 + SIGABRT},
                      EndSignal{"RealTimeSignal", "", SIGRTMIN + 1, 128 + SIGRTMIN + 1},
                      EndSignal{"TerminationWhileOutputIsHeld", "", SIGTERM, 143, true}),
    [](const ::testing::TestParamInfo<EndSignal>& info) { return std::string(info.param.name); });

// A file far larger than memory, named at the prompt: the prompt only opens
// it, and while the loader reads on through it (it holds no line end) Ctrl-C,
// a termination and a hang-up each end the program within a second.
struct ReadingEnd {
  const char* name;
  const char* fileName;  // in the scratch directory, or a path from the root
  const char* keyNames;  // a key to press, or none
  int signalNumber;      // a signal to send, or 0
  int exitCode;
};

void PrintTo(const ReadingEnd& c, std::ostream* out) { *out << c.name; }

struct EndWhileReadingAHugeFile : FaultsE2e, ::testing::WithParamInterface<ReadingEnd> {
  // 50 GB that take no room on disk: all bytes 0, so no line ever ends.
  std::string sparseFile() {
    const std::string path = (files.path / "sparse.txt").string();
    { std::ofstream create(path); }
    std::filesystem::resize_file(path, 50'000'000'000ULL);
    return path;
  }
  // Types the names and waits until the program is reading the first file.
  void startReading(const std::string& name) {
    start();
    typeNames(name, good);
    ASSERT_TRUE(waitForText(session, "Be patient...", seconds(5)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(programRuns(session)) << "the file was read to its end";
    ASSERT_EQ(joinedRows(captureRows(session)).find(" Done."), std::string::npos);
  }
};

TEST_P(EndWhileReadingAHugeFile, EndsWithinASecond) {
  const ReadingEnd& end = GetParam();
  const std::string name = *end.fileName == '/' ? std::string(end.fileName) : sparseFile();
  startReading(name);
  const auto sent = std::chrono::steady_clock::now();
  if (end.signalNumber != 0) signalProgram(session, end.signalNumber);
  if (*end.keyNames != '\0') pressKeys(session, end.keyNames);
  EXPECT_EQ(waitForExit(session), end.exitCode);
  EXPECT_LT(std::chrono::steady_clock::now() - sent, seconds(1));
  EXPECT_TRUE(terminalIsSane(terminalModeAfterExit(session)));
  EXPECT_TRUE(terminalAutowraps(session));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, EndWhileReadingAHugeFile,
    ::testing::Values(ReadingEnd{"CtrlC", "sparse", "C-c", 0, 130},
                      ReadingEnd{"Termination", "sparse", "", SIGTERM, 143},
                      ReadingEnd{"HangUp", "sparse", "", SIGHUP, 129},
                      ReadingEnd{"CtrlCInPageMap", "/proc/self/pagemap", "C-c", 0, 130}),
    [](const ::testing::TestParamInfo<ReadingEnd>& info) { return std::string(info.param.name); });

// The terminal closed under the program while it reads: it ends, and does not
// read on with nobody to see it.
TEST_F(EndWhileReadingAHugeFile, ClosedTerminalEndsTheProgramWithinASecond) {
  startReading(sparseFile());
  const int pid = programProcessId(session);
  closeTerminal(session);
  EXPECT_TRUE(waitForProgramEnd(session, seconds(1))) << "process " << pid << " reads on";
}

// Ctrl-C and a termination while either pass is computed over the longest
// lists (32767 pairs of words of 255 bytes) end the program within a
// second, its terminal sane. The program runs on one core, where each pass
// takes one thread, so that a pass lasts long enough to be interrupted: the
// second pass over 255-letter words of eight letters, the first over words
// of some 150 letters drawn from hundreds, for which the first pass takes
// the product of the two words' histograms.
struct PassEnd {
  const char* name;
  int passNumber;
  const char* keyNames;  // a key to press, or none
  int signalNumber;      // a signal to send, or 0
  int exitCode;
};

void PrintTo(const PassEnd& c, std::ostream* out) { *out << c.name; }

struct EndDuringAPass : FaultsE2e, ::testing::WithParamInterface<PassEnd> {
  // The first core this process may run on.
  static int firstAllowedCore() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
    int core = 0;
    while (core < CPU_SETSIZE && !CPU_ISSET(core, &allowed)) ++core;
    return core;
  }
  void startOnOneCore() {
    startWith("taskset -c " + std::to_string(firstAllowedCore()) + " " +
              shellQuoted(VARLUNE_BINARY));
  }
  // Words of ASCII letters and two-byte letters (U+0100 to U+024F, U+0400 to
  // U+0482), each filled to 255 bytes.
  std::string manyLettersList(const std::string& name, std::uint32_t seed) {
    std::vector<std::string> letters;
    for (char c = '!'; c <= '~'; ++c)
      if (c != '(' && c != ')') letters.emplace_back(1, c);
    const std::size_t asciiLetters = letters.size();
    for (int codePoint : {0x100, 0x400}) {
      const int end = codePoint == 0x100 ? 0x250 : 0x483;
      for (int c = codePoint; c < end; ++c) {
        letters.push_back({static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))});
      }
    }
    std::mt19937 generator(seed);
    std::string text = "Many letters\r\n32767\r\n";
    for (int word = 0; word < 32767; ++word) {
      std::string spelled;
      for (;;) {
        const bool ascii = generator() % 100 < 45;
        const std::size_t pick = ascii ? generator() % asciiLetters
                                       : asciiLetters + generator() % (letters.size() - asciiLetters);
        if (spelled.size() + letters[pick].size() > 255) break;
        spelled += letters[pick];
      }
      text += spelled + "\r\n";
    }
    return files.write(name, text);
  }
};

TEST_P(EndDuringAPass, EndsWithinASecond) {
  const PassEnd& end = GetParam();
  const bool firstPass = end.passNumber == 1;
  // Words of many different letters keep either pass at its longest: a
  // second or more on one core.
  const std::string first = manyLettersList("first.txt", 1);
  const std::string second = manyLettersList("second.txt", 2);
  startOnOneCore();
  typeNames(first, second);
  if (firstPass) {
    ASSERT_TRUE(waitForText(session, "*** FIRST PASS ***", minutes(2)));
  } else {
    // Over these lists the first pass may end before its heading is seen.
    ASSERT_TRUE(waitForText(session, browserPrompt, minutes(2)));
    typeText(session, "O");
    ASSERT_TRUE(waitForText(session, "*** SECOND PASS ****", seconds(10)));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(programRuns(session));
  ASSERT_FALSE(waitForText(session, browserPrompt, std::chrono::milliseconds(1)))
      << "the pass was computed before the test could end it";
  const auto sent = std::chrono::steady_clock::now();
  if (end.signalNumber != 0) signalProgram(session, end.signalNumber);
  if (*end.keyNames != '\0') pressKeys(session, end.keyNames);
  EXPECT_TRUE(waitForProgramEnd(session, seconds(10)));
  EXPECT_LT(std::chrono::steady_clock::now() - sent, seconds(1));
  EXPECT_EQ(waitForExit(session), end.exitCode);
  EXPECT_TRUE(terminalIsSane(terminalModeAfterExit(session)));
  EXPECT_TRUE(terminalAutowraps(session));
  EXPECT_TRUE(waitForText(session, "Computing letter correspondences (be patient)..."));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, EndDuringAPass,
    ::testing::Values(PassEnd{"CtrlCInTheFirstPass", 1, "C-c", 0, 130},
                      PassEnd{"CtrlCInTheSecondPass", 2, "C-c", 0, 130},
                      PassEnd{"TerminationInTheSecondPass", 2, "", SIGTERM, 143}),
    [](const ::testing::TestParamInfo<PassEnd>& info) { return std::string(info.param.name); });

// After Q, every key that is not Q cancels, also one without a character:
// Left cancels and Q asks again; F1 cancels and the N after it is a command.
// In the browser such keys do nothing.
TEST_F(FaultsE2e, KeysWithoutACharacterCancelTheQuestionAndDoNothingElse) {
  startBrowsing(good, other);
  const std::string names = good + "\r" + other + "\r";
  typeText(session, "Q");
  pressKeys(session, "Left");
  typeText(session, "Q");
  ASSERT_TRUE(waitForText(session, "Really quit? If yes, press Q again:"));
  expectShowsModel(names + "Q\x1b[DQ");
  EXPECT_TRUE(programRuns(session));
  pressKeys(session, "F1");
  typeText(session, "N");
  ASSERT_TRUE(waitForText(session, "(word pair #2, pass #1)"));
  pressKeys(session, "Right F1 F5 F10 IC DC");
  expectShowsModel(names + "Q\x1b[DQ\x1bOPN\x1b[C\x1bOP\x1b[15~\x1b[21~\x1b[2~\x1b[3~");
  typeText(session, "Q");
  typeText(session, "Q");
  EXPECT_EQ(waitForExit(session), 0);
}

// Ctrl-Z hands the terminal back, sane, to a job-control shell; fg brings
// the browser back exactly as it was.
TEST_F(FaultsE2e, CtrlZSuspendsToTheShellAndFgRepaints) {
  startShell(session);
  ASSERT_TRUE(waitForText(session, shellPrompt));
  runInShell(session, shellQuoted(VARLUNE_BINARY));
  ASSERT_TRUE(waitForText(session, "The first wordlist is in file:"));
  typeNames(good, other);
  ASSERT_TRUE(waitForText(session, browserPrompt));
  typeText(session, "N");
  ASSERT_TRUE(waitForText(session, "(word pair #2, pass #1)"));
  pressKeys(session, "C-z");
  ASSERT_TRUE(waitForText(session, "Stopped"));
  const std::string mode = (session.scratch.path / "suspended-mode").string();
  // The quotes keep the echoed command line from reading as its output.
  runInShell(session, "stty -a > " + shellQuoted(mode) + "; echo \"mode-\"\"saved\"");
  ASSERT_TRUE(waitForText(session, "mode-saved"));
  EXPECT_TRUE(terminalIsSane(fileText(mode))) << fileText(mode);
  runInShell(session, "fg");
  expectShowsModel(good + "\r" + other + "\rN");
  typeText(session, "Q");
  typeText(session, "Q");
  ASSERT_TRUE(waitForText(session, shellPrompt));
  runInShell(session, "echo exit=$?");
  EXPECT_TRUE(waitForText(session, "exit=0"));
}

// Smaller terminals show the part of the screen that holds the cursor, with
// the cursor in it; a larger one shows the screen and nothing else; back at
// 80x25 the whole screen is the model again.
TEST_F(FaultsE2e, ResizeShowsThePartThatHoldsTheCursor) {
  startBrowsing(good, other);
  const ScreenModel model = modelScreen(good + "\r" + other + "\r");
  const struct {
    int columns;
    int rows;
  } sizes[] = {{80, 24}, {60, 20}, {100, 30}, {80, 25}};
  for (const auto& size : sizes) {
    resizeWindow(session, size.columns, size.rows);
    std::vector<std::string> expected = viewOf(model, size.columns, size.rows);
    EXPECT_EQ(waitForRows(session, expected), expected) << size.columns << "x" << size.rows;
    std::pair<int, int> cursor = cursorPosition(session);
    EXPECT_EQ(cursor.first, std::min(model.cursorColumn, size.columns)) << size.columns;
    EXPECT_EQ(cursor.second, std::min(model.cursorRow, size.rows)) << size.rows;
  }
}

// The largest lists a run takes, 32767 related words of up to 80 letters:
// both passes are computed and any pair can be reached. No time is
// asserted; the waits are only there so that a stuck run fails.
TEST_F(FaultsE2e, LargestListsLoadComputeBothPassesAndBrowse) {
  RelatedListTexts texts = relatedListTexts();
  const std::string first = files.write("first-language.txt", texts.first);
  const std::string second = files.write("second-language.txt", texts.second);
  startBrowsing(first, second, minutes(5));
  std::string keys = first + "\r" + second + "\r";
  for (int pass = 1; pass <= 2; ++pass) {
    const std::string passText = ", pass #" + std::to_string(pass) + ")";
    ASSERT_TRUE(waitForJoinedText(session, "(word pair #1" + passText, minutes(5)));
    pressKeys(session, "End");
    EXPECT_TRUE(waitForJoinedText(session, "(word pair #32767" + passText));
    pressKeys(session, "PPage");
    EXPECT_TRUE(waitForJoinedText(session, "(word pair #32747" + passText));
    typeText(session, "J");
    typeText(session, "16000");
    pressKeys(session, "Enter");
    EXPECT_TRUE(waitForJoinedText(session, "(word pair #16000" + passText));
    keys += std::string(keyEnd) + keyPageUp + "J16000\r";
    if (pass == 1) {
      typeText(session, "O");
      keys += "O";
    }
  }
  expectShowsModel(keys);
  typeText(session, "Q");
  typeText(session, "Q");
  EXPECT_EQ(waitForExit(session), 0);
}

}  // namespace
}  // namespace varlune::testing
