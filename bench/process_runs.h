// Programs run as processes by the benchmarks that set a whole process
// beside another (core_bench, matrix_bench): one run's arguments, its
// standard input, whether it is confined to one core, and its peak memory.
#pragma once
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace varlune::bench {

// The core that runs "on one core" (--one_core=N), or -1 for the first the
// benchmark may run on.
inline int oneCore = -1;

inline void confineToOneCore() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  int core = oneCore;
  if (core < 0 || !CPU_ISSET(core, &allowed)) {
    core = 0;
    while (!CPU_ISSET(core, &allowed)) ++core;
  }
  CPU_ZERO(&allowed);
  CPU_SET(core, &allowed);
  sched_setaffinity(0, sizeof allowed, &allowed);
}

struct ProcessRun {
  std::vector<std::string> arguments;
  std::string input = "/dev/null";
  bool oneCore = true;
  std::vector<std::pair<std::string, std::string>> environment;  // set in the child
};

// Runs it to its end, its output thrown away; whether it exited with 0.
// `peakKilobytes`, where given, gets its largest resident set.
inline bool runOnce(const ProcessRun& run, long* peakKilobytes = nullptr) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (run.oneCore) confineToOneCore();
    for (const auto& [name, value] : run.environment) ::setenv(name.c_str(), value.c_str(), 1);
    const int in = ::open(run.input.c_str(), O_RDONLY);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (in < 0 || nowhere < 0 || dup2(in, 0) < 0 || dup2(nowhere, 1) < 0 || dup2(nowhere, 2) < 0)
      _exit(126);
    std::vector<char*> argv;
    for (const std::string& a : run.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  const bool ended = pid > 0 && wait4(pid, &status, 0, &usage) == pid;
  if (peakKilobytes != nullptr) *peakKilobytes = usage.ru_maxrss;
  return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace varlune::bench
