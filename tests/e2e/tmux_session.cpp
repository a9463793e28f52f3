/*
 * Drives the program from outside by running tmux commands through the shell, on a private server
 * for each session. startProgram comes first, since it picks the socket name by which the later
 * tmux calls find that server. Keys go in through send-keys and the screen comes back through
 * capture-pane, while the exit code and terminal mode come back as files in the scratch directory.
 * Nothing signals a change, so the waiting functions poll.
 */
#include "tmux_session.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace varlune::testing {

namespace {

// A single-quoted shell string cannot hold a single quote, so each one closes the string, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char character : text) {
    if (character == '\'') {
      quoted += "'\\''";
    } else {
      quoted += character;
    }
  }
  return quoted + "'";
}

std::string runCommand(const std::string& command) {
  std::string output;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
  pclose(pipe);
  return output;
}

std::string tmux(const TmuxSession& session, const std::string& arguments) {
  return runCommand("tmux -L " + session.socketName + " " + arguments + " 2>/dev/null");
}

// A file that does not exist gives an empty string, which waitForExit takes as "not ended yet".
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

}  // namespace

TmuxSession::~TmuxSession() {
  if (started) tmux(*this, "kill-server");
}

void startProgram(TmuxSession& session, int columns, int rows,
                  const std::string& workingDirectory) {
  static std::atomic<int> sessionNumber{0};
  session.socketName = "varlune-e2e-" + std::to_string(getpid()) + "-" +
                       std::to_string(sessionNumber++);
  const std::string dir = session.scratch.path.string();
  // The order matters: `echo $?` must directly follow the program, and the exit code gets its
  // final name only after the terminal mode is written. Whoever sees `exit` therefore finds both
  // files complete. The sleep keeps the pane open for reading the last screen.
  const std::string script = "cd " + shellQuote(workingDirectory) + "; " +
                             shellQuote(VARLUNE_BINARY) + "; echo $? > " +
                             shellQuote(dir + "/exit.tmp") + "; stty -a > " +
                             shellQuote(dir + "/stty") + "; mv " +
                             shellQuote(dir + "/exit.tmp") + " " +
                             shellQuote(dir + "/exit") + "; sleep 600";
  // Quoted twice, as two shells read it: the one popen starts and the one tmux starts. The empty
  // configuration keeps a user's own settings out.
  tmux(session, "-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
                    std::to_string(rows) + " " + shellQuote("sh -c " + shellQuote(script)));
  session.started = true;
  // The status line would take a row from the pane, so it goes before the window is set to its
  // full size.
  tmux(session, "set-option -g status off");
  resizeWindow(session, columns, rows);
}

void typeText(TmuxSession& session, const std::string& text) {
  // With -l the text "Enter" is typed as five letters, and -- lets a text begin with a minus.
  tmux(session, "send-keys -l -t 0 -- " + shellQuote(text));
  pause();
}

void pressKeys(TmuxSession& session, const std::string& keyNames) {
  tmux(session, "send-keys -t 0 " + keyNames);
  pause();
}

void resizeWindow(TmuxSession& session, int columns, int rows) {
  tmux(session, "resize-window -t 0 -x " + std::to_string(columns) + " -y " +
                    std::to_string(rows));
  pause();
}

void signalProgram(TmuxSession& session, int signalNumber) {
  // The anchors leave out the shells whose command lines merely contain the program's path.
  runCommand("pkill -" + std::to_string(signalNumber) + " -f " +
             shellQuote("^" + std::string(VARLUNE_BINARY) + "$"));
  (void)session;
  pause();
}

std::vector<std::string> captureRows(TmuxSession& session) {
  std::string text = tmux(session, "capture-pane -p -t 0");
  std::vector<std::string> rows;
  std::stringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // For a blank row the search gives npos, and npos + 1 is 0, so the whole row is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    rows.push_back(line);
  }
  return rows;
}

bool waitForText(TmuxSession& session, const std::string& text,
                 std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    for (const std::string& row : captureRows(session)) {
      if (row.find(text) != std::string::npos) return true;
    }
    pause();
  }
  return false;
}

std::vector<std::string> settledRows(TmuxSession& session) {
  std::vector<std::string> previous = captureRows(session);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::vector<std::string> now = captureRows(session);
    // Two equal captures 100 ms apart count as settled; a screen still waiting to change does too,
    // so wait for an expected text first.
    if (now == previous) return now;
    previous = now;
  }
  return previous;
}

std::optional<int> waitForExit(TmuxSession& session, std::chrono::milliseconds timeout) {
  const std::string path = session.scratch.path.string() + "/exit";
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    std::string text = readFile(path);
    if (!text.empty()) return std::stoi(text);
    pause();
  }
  return std::nullopt;
}

std::string terminalModeAfterExit(TmuxSession& session) {
  return readFile(session.scratch.path.string() + "/stty");
}

}  // namespace varlune::testing
