/*
 * Drives a program inside tmux by running the tmux command line through a shell, one command per
 * call. A session has its own server, named by socketName, and its scratch directory carries the
 * program's process id, exit code and final terminal mode. Starting comes first, since it sets the
 * socket name that later calls use. Keys, signals and resizes are followed by a short pause, and
 * the waiting functions poll the screen or the files until a deadline or a number of tries.
 */
#include "support/tmux_session.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace varlune::testing {

namespace {

std::string shellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char character : text) {
    if (character == '\'') {
      // A single quote cannot stand inside single quotes, so the string is closed, an escaped
      // quote added and the string opened again: it's becomes 'it'\''s'.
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
  // Only standard output comes back; with error text dropped, it cannot be mistaken for an answer.
  return runCommand("tmux -L " + session.socketName + " " + arguments + " 2>/dev/null");
}

void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

}  // namespace

// The server leaves its socket behind; many runs would fill the directory.
TmuxSession::~TmuxSession() {
  if (!started) return;
  // The path has to be asked for while the server still runs, since kill-server leaves nothing to
  // answer.
  std::string socket = tmux(*this, "display-message -p '#{socket_path}'");
  socket.erase(socket.find_last_not_of('\n') + 1);
  tmux(*this, "kill-server");
  if (!socket.empty()) ::unlink(socket.c_str());
}

namespace {

void newSession(TmuxSession& session, const std::string& command, int columns, int rows) {
  static std::atomic<int> sessionNumber{0};
  // The process id and the counter keep the names apart between test processes and between
  // sessions of one process.
  session.socketName = "varlune-e2e-" + std::to_string(getpid()) + "-" +
                       std::to_string(sessionNumber++);
  tmux(session, "-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
                    std::to_string(rows) + " " + shellQuote(command));
  session.started = true;
  // The status line would take a row of the window, so it goes off before the size is set again.
  tmux(session, "set-option -g status off");
  resizeWindow(session, columns, rows);
}

std::string pidPath(const TmuxSession& session) {
  return session.scratch.path.string() + "/pid";
}

}  // namespace

void startProgram(TmuxSession& session, int columns, int rows,
                  const std::string& workingDirectory) {
  startProgramCommand(session, shellQuote(VARLUNE_BINARY), columns, rows, workingDirectory);
}

void startProgramCommand(TmuxSession& session, const std::string& commandLine,
                         int columns, int rows, const std::string& workingDirectory) {
  // The pid path goes to the inner shell as $0, which saves quoting it inside the quoted script.
  // The exit code is written to exit.tmp and renamed only after stty has run, so once waitForExit
  // sees the file, the number is whole and the terminal mode is recorded. The sleep keeps the pane
  // open with the last screen.
  const std::string dir = session.scratch.path.string();
  // The inner shell notes its process id, which the program keeps by exec.
  const std::string run = "sh -c " + shellQuote("echo $$ > \"$0\"; exec " + commandLine) +
                          " " + shellQuote(pidPath(session));
  // Ctrl-C and Ctrl-\ reach the whole foreground group, this shell too; it
  // lives on, as an interactive shell does, to record how the program ended.
  // (A trap is not inherited, so the program finds both signals as usual.)
  const std::string script = "trap : INT QUIT; cd " + shellQuote(workingDirectory) + "; " + run +
                             "; echo $? > " + shellQuote(dir + "/exit.tmp") + "; stty -a > " +
                             shellQuote(dir + "/stty") + "; mv " +
                             shellQuote(dir + "/exit.tmp") + " " +
                             shellQuote(dir + "/exit") + "; sleep 600";
  newSession(session, "sh -c " + shellQuote(script), columns, rows);
}

void startShell(TmuxSession& session, int columns, int rows) {
  newSession(session,
             "env PS1=" + shellQuote(std::string(shellPrompt) + " ") + " ENV=/dev/null dash -i", columns, rows);
}

void runInShell(TmuxSession& session, const std::string& commandLine) {
  typeText(session, commandLine);
  pressKeys(session, "Enter");
}

std::string shellQuoted(const std::string& text) { return shellQuote(text); }

void typeText(TmuxSession& session, const std::string& text) {
  // With -l the text is typed letter by letter, so "Enter" is five letters and no key, and -- lets
  // the text begin with a dash.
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
  // An unknown process id is 0, and kill with 0 would signal the test's own process group.
  if (int pid = programProcessId(session); pid > 0) ::kill(pid, signalNumber);
  pause();
}

int programProcessId(TmuxSession& session) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string text = fileText(pidPath(session));
    // The file may be seen before echo has written it; the closing newline shows that the number
    // is whole. 100 tries with a 50 ms pause wait about 5 seconds.
    if (!text.empty() && text.back() == '\n') return std::stoi(text);
    pause();
  }
  return 0;
}

long programPeakMemoryKilobytes(TmuxSession& session) {
  int pid = programProcessId(session);
  if (pid <= 0) return -1;
  std::stringstream status(fileText("/proc/" + std::to_string(pid) + "/status"));
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

void holdTerminalOutput(TmuxSession& session, bool held) {
  std::string terminal = tmux(session, "display-message -p -t 0 '#{pane_tty}'");
  terminal.erase(terminal.find_last_not_of('\n') + 1);
  // O_NOCTTY keeps the pane's terminal from becoming the controlling terminal of the test process.
  int fd = ::open(terminal.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  tcflow(fd, held ? TCOOFF : TCOON);
  ::close(fd);
}

std::string paneTitle(TmuxSession& session) {
  return tmux(session, "display-message -p -t 0 '#{pane_title}'");
}

std::pair<int, int> cursorPosition(TmuxSession& session) {
  std::stringstream text(tmux(session, "display-message -p -t 0 '#{cursor_x} #{cursor_y}'"));
  int column = -1;
  int row = -1;
  text >> column >> row;
  // tmux counts from 0, so "4 0" gives column 5, row 1; without an answer both stay -1 and give 0,
  // 0.
  return {column + 1, row + 1};
}

bool terminalAutowraps(TmuxSession& session) {
  return tmux(session, "display-message -p -t 0 '#{wrap_flag}'") == "1\n";
}

bool terminalShowsCursor(TmuxSession& session) {
  return tmux(session, "display-message -p -t 0 '#{cursor_flag}'") == "1\n";
}

void closeTerminal(TmuxSession& session) {
  tmux(session, "kill-pane -t 0");
  pause();
}

bool programRuns(TmuxSession& session) {
  int pid = programProcessId(session);
  if (pid <= 0) return false;
  std::string stat = fileText("/proc/" + std::to_string(pid) + "/stat");
  // The name stands in parentheses and may itself hold spaces or ")", so the last ")" is sought:
  // in "12 (a) b) S 1" the state is S, two places on. Z is a zombie, X a dead process.
  std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos || nameEnd + 2 >= stat.size()) return false;
  char state = stat[nameEnd + 2];
  return state != 'Z' && state != 'X';
}

std::vector<std::string> captureRows(TmuxSession& session) {
  std::string text = tmux(session, "capture-pane -p -t 0");
  std::vector<std::string> rows;
  std::stringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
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
    // Two equal captures 100 ms apart count as settled; a screen that keeps changing gives its
    // last capture after 100 tries.
    if (now == previous) return now;
    previous = now;
  }
  return previous;
}

std::optional<int> waitForExit(TmuxSession& session, std::chrono::milliseconds timeout) {
  const std::string path = session.scratch.path.string() + "/exit";
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    std::string text = fileText(path);
    if (!text.empty()) return std::stoi(text);
    pause();
  }
  return std::nullopt;
}

std::string terminalModeAfterExit(TmuxSession& session) {
  return fileText(session.scratch.path.string() + "/stty");
}

}  // namespace varlune::testing
