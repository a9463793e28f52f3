// What the benchmark programs share: a run prepared from two list files,
// and the end of a program that cannot go on without them, saying why.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "passes/prepared_run.h"

namespace varlune::bench {

[[noreturn]] inline void failBenchmark(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  std::exit(1);
}

inline void prepareRunOrFail(const std::string& firstFile, const std::string& secondFile,
                             PreparedRun& run) {
  Stop stop;
  if (!prepareRun(firstFile, secondFile, run, stop))
    failBenchmark("Runtime error " + std::to_string(stop.errorNumber) + " at " + stop.place + ".");
}

}  // namespace varlune::bench
