#include "tool_process.h"

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "support/temp_files.h"

namespace varlune::testing {

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Everything the other side of a terminal writes, until it closes.
std::string terminalText(int terminal) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(terminal, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      return text;  // EIO once the last writer has gone
    }
  }
}

// In the child: the streams onto the files (standard error onto the
// terminal when there is one), then the tool.
[[noreturn]] void execTool(const std::vector<std::string>& arguments,
                           const std::string& workingDirectory, const std::string& out,
                           const std::string& err, int errorTerminal) {
  const int input = ::open("/dev/null", O_RDONLY);
  const int output = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int error = errorTerminal >= 0 ? errorTerminal
                                       : ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (input < 0 || output < 0 || error < 0 || ::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 ||
      ::dup2(error, 2) < 0 || ::chdir(workingDirectory.c_str()) != 0) {
    ::_exit(127);
  }
  std::vector<char*> argv;
  std::string program = VARLUNE_CLDF_BINARY;
  argv.push_back(program.data());
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

}  // namespace

ToolRun runCldfTool(const std::vector<std::string>& arguments,
                    const std::string& workingDirectory, ErrorStream errorStream) {
  TempDirectory streams;
  const std::string out = (streams.path / "stdout").string();
  const std::string err = (streams.path / "stderr").string();
  ToolRun run;
  int terminal = -1;
  int terminalSide = -1;
  if (errorStream == ErrorStream::terminal &&
      ::openpty(&terminal, &terminalSide, nullptr, nullptr, nullptr) != 0)
    return run;
  const pid_t child = ::fork();
  if (child < 0) return run;
  if (child == 0) {
    if (terminal >= 0) ::close(terminal);
    execTool(arguments, workingDirectory, out, err, terminalSide);
  }
  // The terminal is read while the tool runs, so that it never waits for room.
  std::thread terminalReader;
  if (terminal >= 0) {
    ::close(terminalSide);
    terminalReader = std::thread([&] { run.standardError = terminalText(terminal); });
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.standardOutput = fileText(out);
  if (terminal >= 0) {
    terminalReader.join();
    ::close(terminal);
  } else {
    run.standardError = fileText(err);
  }
  return run;
}

std::vector<std::string> textLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace varlune::testing
