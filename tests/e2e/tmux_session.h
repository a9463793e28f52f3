// The real binary in a real terminal: a tmux session of 80x25 on a private
// server, keys sent as a person types them, the screen read as they see it.
#pragma once
#include <chrono>
#include <optional>
#include <string>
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
// Types the text literally.
void typeText(TmuxSession& session, const std::string& text);
// Sends tmux key names: "Enter", "Up", "PPage", "C-c", ...
void pressKeys(TmuxSession& session, const std::string& keyNames);
void resizeWindow(TmuxSession& session, int columns, int rows);
// Sends a signal to the program.
void signalProgram(TmuxSession& session, int signalNumber);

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
