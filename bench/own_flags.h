// The flags of a benchmark program itself ("--name=value", as
// --baseline_binary=PATH), taken out of the command line before the rest
// goes to the benchmark library.
#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace varlune::bench {

using OwnFlag = std::pair<std::string, std::function<void(const char*)>>;

// Each "--name=" prefix given calls its function with the value.
inline void takeOwnFlags(int& argc, char** argv, const std::vector<OwnFlag>& flags) {
  int kept = 0;
  for (int k = 0; k < argc; ++k) {
    bool taken = false;
    for (const auto& [prefix, take] : flags) {
      if (std::strncmp(argv[k], prefix.c_str(), prefix.size()) != 0) continue;
      take(argv[k] + prefix.size());
      taken = true;
      break;
    }
    if (!taken) argv[kept++] = argv[k];
  }
  argc = kept;
}

}  // namespace varlune::bench
