#include "tool_process.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/temp_files.h"

namespace varlune::testing {

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// In the child: the streams onto the files, then the tool.
[[noreturn]] void execTool(const std::vector<std::string>& arguments,
                           const std::string& workingDirectory, const std::string& out,
                           const std::string& err) {
  const int input = ::open("/dev/null", O_RDONLY);
  const int output = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int error = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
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
                    const std::string& workingDirectory) {
  TempDirectory streams;
  const std::string out = (streams.path / "stdout").string();
  const std::string err = (streams.path / "stderr").string();
  ToolRun run;
  const pid_t child = ::fork();
  if (child < 0) return run;
  if (child == 0) execTool(arguments, workingDirectory, out, err);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.standardOutput = fileText(out);
  run.standardError = fileText(err);
  return run;
}

std::vector<std::string> textLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace varlune::testing
