// The real binary in a real terminal: a tmux session of 80x25 on a private
// server, keys sent as a person types them, the screen read as they see it.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_files.h"

namespace varlune::testing {

struct TmuxSession {
  std::string socketName;
  TempDirectory scratch;  // exit code and terminal mode land here
  bool started = false;
  TmuxSession() = default;
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;
  ~TmuxSession();
};

// Starts the program in a new session; after it ends the pane stays, showing
// its last screen, and the shell records the exit code and `stty -a`.
void startProgram(TmuxSession& session, int columns = 80, int rows = 25,
                  const std::string& workingDirectory = VARLUNE_SOURCE_DIR);
// The same with a shell command line of one's own that execs the program,
// such as `setpriv --reuid=65534 /tmp/copy/varlune`.
void startProgramCommand(TmuxSession& session, const std::string& commandLine,
                         int columns = 80, int rows = 25,
                         const std::string& workingDirectory = VARLUNE_SOURCE_DIR);

// The prompt of the shell that startShell starts; a space follows it.
inline constexpr const char* shellPrompt = "shell$";
// Starts an interactive shell with job control in a new session. It is dash,
// since bash puts back its own terminal mode when a job stops, which would
// hide a program that left its terminal raw.
void startShell(TmuxSession& session, int columns = 80, int rows = 25);
// Types a command line into the shell and presses Enter.
void runInShell(TmuxSession& session, const std::string& commandLine);
std::string shellQuoted(const std::string& text);
// Types the text literally.
void typeText(TmuxSession& session, const std::string& text);
// Sends tmux key names: "Enter", "Up", "PPage", "C-c", ...
void pressKeys(TmuxSession& session, const std::string& keyNames);
void resizeWindow(TmuxSession& session, int columns, int rows);
// Sends a signal to the program that startProgram started, by its process id.
void signalProgram(TmuxSession& session, int signalNumber);
// That program's process id, 0 when it is not known.
int programProcessId(TmuxSession& session);
// Its peak resident memory so far in kilobytes (VmHWM), -1 when unknown.
long programPeakMemoryKilobytes(TmuxSession& session);
// Holds or releases the output of the pane's terminal, as Ctrl-S and Ctrl-Q
// do on a terminal with flow control: while it is held, a program that
// writes to the terminal waits in that write.
void holdTerminalOutput(TmuxSession& session, bool held);
// The pane's title, which an escape sequence reaching the terminal could set.
std::string paneTitle(TmuxSession& session);
// The terminal cursor, column and row from 1.
std::pair<int, int> cursorPosition(TmuxSession& session);
// Whether the terminal wraps long lines (autowrap, which the painter turns
// off while it paints) and shows its cursor.
bool terminalAutowraps(TmuxSession& session);
bool terminalShowsCursor(TmuxSession& session);
// Closes the terminal under the program, as closing its window does: the
// program gets a hang-up and its terminal is gone.
void closeTerminal(TmuxSession& session);
// Whether the program that startProgram started still runs (a process that
// has ended but is not yet reaped does not).
bool programRuns(TmuxSession& session);

std::vector<std::string> captureRows(TmuxSession& session);
// Waits until some row contains the text; false after the timeout.
bool waitForText(TmuxSession& session, const std::string& text,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
// Waits until the screen stops changing and gives it.
std::vector<std::string> settledRows(TmuxSession& session);
// Waits for the program to end and gives its exit code (nullopt on timeout).
std::optional<int> waitForExit(TmuxSession& session,
                               std::chrono::milliseconds timeout = std::chrono::seconds(10));
// `stty -a` as the shell saw it after the program ended.
std::string terminalModeAfterExit(TmuxSession& session);

}  // namespace varlune::testing
