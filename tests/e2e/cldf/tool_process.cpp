#include "tool_process.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace varlune::testing {

namespace {

std::string readAll(int fd) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      return bytes;  // end of file, or EIO once a terminal's last writer has gone
    }
  }
}

[[noreturn]] void execTool(const std::string& program, const std::vector<std::string>& arguments,
                           int outputFd, int errorFd) {
  const int nothing = open("/dev/null", O_RDONLY);
  if (nothing < 0 || dup2(nothing, STDIN_FILENO) < 0 || dup2(outputFd, STDOUT_FILENO) < 0 ||
      dup2(errorFd, STDERR_FILENO) < 0)
    _exit(126);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

int waitForStatus(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

ToolRun runTool(const std::string& program, const std::vector<std::string>& arguments,
                ErrorStream errorStream) {
  ToolRun run;
  int output[2];
  if (pipe(output) != 0) return run;
  int errorRead = -1;
  int errorWrite = -1;
  if (errorStream == ErrorStream::terminal) {
    if (openpty(&errorRead, &errorWrite, nullptr, nullptr, nullptr) != 0) return run;
  } else {
    int error[2];
    if (pipe(error) != 0) return run;
    errorRead = error[0];
    errorWrite = error[1];
  }
  const pid_t child = fork();
  if (child == 0) {
    close(output[0]);
    close(errorRead);
    execTool(program, arguments, output[1], errorWrite);
  }
  close(output[1]);
  close(errorWrite);
  // Both streams are drained at once, so that neither fills and blocks the tool.
  std::thread errorReader([&] { run.standardError = readAll(errorRead); });
  run.standardOutput = readAll(output[0]);
  errorReader.join();
  close(output[0]);
  close(errorRead);
  run.exitStatus = child > 0 ? waitForStatus(child) : -1;
  return run;
}

}  // namespace varlune::testing
