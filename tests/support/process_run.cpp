/*
 * Starts a child with its output streams joined to pipes or a pseudo-terminal, collects what it
 * writes and turns its end into a shell-style exit code. startProcess forks and keeps the reading
 * ends; finishProcess drains them and then waits for the child. That order matters, as a child
 * blocked on a full pipe would never exit.
 */
#include "support/process_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace varlune::testing {

namespace {

// Close-on-exec keeps these descriptors out of programs started later, where a stray writing end
// would hold the stream open. The copies made by dup2 in becomeChild do not inherit the flag and
// survive.
void makePipe(int ends[2]) {
  if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

// ends[0] is the side the test reads, ends[1] the child's terminal.
void makeTerminal(int ends[2]) {
  if (::openpty(&ends[0], &ends[1], nullptr, nullptr, nullptr) != 0)
    throw std::runtime_error("openpty failed");
  ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(ends[1], F_SETFD, FD_CLOEXEC);
}

// Does not return: 126 reports a working directory that cannot be entered, 127 a program that
// cannot be run. _exit is used so that the test runner's exit handlers and unflushed buffers,
// copied by the fork, do not run in the child.
[[noreturn]] void becomeChild(const std::vector<std::string>& arguments,
                              const std::string& workingDirectory, int out, int err) {
  // The child starts as from a shell: the ending signals at their default
  // actions and none held back, whatever the test runner had set.
  for (int signalNumber : {SIGINT, SIGHUP, SIGTERM, SIGPIPE, SIGQUIT}) ::signal(signalNumber, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  const int nothing = ::open("/dev/null", O_RDONLY);
  ::dup2(nothing, STDIN_FILENO);
  ::dup2(out, STDOUT_FILENO);
  ::dup2(err, STDERR_FILENO);
  if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0) ::_exit(126);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

// Reads both streams until both are closed (a terminal's reading side
// fails with EIO once the last writer has gone).
void drain(int out, int err, ProcessOutcome& outcome) {
  // Both streams are watched together; reading one to its end first could hang while the child
  // waits for room in the other.
  pollfd ends[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  std::string* sinks[2] = {&outcome.standardOutput, &outcome.standardError};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    if (::poll(ends, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (ends[i].fd < 0 || ends[i].revents == 0) continue;
      const ssize_t got = ::read(ends[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        ::close(ends[i].fd);
        // poll skips negative descriptors, so a closed stream no longer wakes the loop.
        ends[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

StartedProcess startProcess(const std::vector<std::string>& arguments,
                            const std::string& workingDirectory, ErrorStream errorStream) {
  int out[2];
  int err[2];
  makePipe(out);
  if (errorStream == ErrorStream::terminal) {
    makeTerminal(err);
  } else {
    makePipe(err);
  }
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  // What follows runs in the parent alone. It must close its copies of the writing ends, or drain
  // would never see the streams end.
  if (child == 0) becomeChild(arguments, workingDirectory, out[1], err[1]);
  ::close(out[1]);
  ::close(err[1]);
  return {child, out[0], err[0]};
}

ProcessOutcome finishProcess(StartedProcess& process) {
  ProcessOutcome outcome;
  drain(process.standardOutput, process.standardError, outcome);
  int status = 0;
  while (::waitpid(process.id, &status, 0) < 0 && errno == EINTR) {
  }
  process = StartedProcess{};
  // A child ended by SIGTERM, signal 15, gives 143.
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

ProcessOutcome runProcess(const std::vector<std::string>& arguments,
                          const std::string& workingDirectory, ErrorStream errorStream) {
  StartedProcess process = startProcess(arguments, workingDirectory, errorStream);
  return finishProcess(process);
}

}  // namespace varlune::testing
