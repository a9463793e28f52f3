/*
 * Runs the report tool and headless Chromium as child processes for the tests, and finds what they
 * need: the tool's binary and the example lists through paths compiled in by the build, the
 * browser through PATH. Both runners put together an argument vector and hand it to runProcess, so
 * callers get the exit code and both output streams back. A test that needs the browser calls
 * findChromium first and, when that returns "", asks chromiumRequired whether to fail or to skip.
 */
#include "tools/report/report_test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_files.h"
#include "support/tsv_text.h"

namespace varlune::testing {

std::string reportBinary() { return VARLUNE_REPORT_BINARY; }

std::string examplePath(const std::string& name) {
  return std::string(VARLUNE_SOURCE_DIR) + "/examples/" + name;
}

ProcessOutcome runReport(const std::vector<std::string>& arguments,
                         const std::string& workingDirectory) {
  std::vector<std::string> command{reportBinary()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return runProcess(command, workingDirectory);
}

std::vector<std::vector<std::string>> readTsvRows(const std::string& text) {
  return tsvRows(text);
}

// Only the exact value "1" counts; unset, empty or "true" all mean not required.
bool chromiumRequired() {
  const char* required = std::getenv("VARLUNE_REQUIRE_CHROMIUM");
  return required != nullptr && std::string(required) == "1";
}

std::string findChromium() {
  const char* path = std::getenv("PATH");
  // getenv gives null when PATH is unset, and a string must not be built from null.
  std::istringstream folders(path != nullptr ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // The earlier folder wins, and within one folder "chromium" goes before "chromium-browser".
    for (const char* name : {"chromium", "chromium-browser"}) {
      const std::filesystem::path candidate = std::filesystem::path(folder) / name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
  }
  return "";
}

ProcessOutcome runChromium(const std::string& chromium, const std::string& pagePath,
                           const std::vector<std::string>& extraArguments,
                           const std::string& fragment) {
  // Must live until the browser has ended, as its profile is kept in this folder; a fresh one
  // keeps runs from sharing state.
  TempDirectory profile;
  std::vector<std::string> command{chromium,
                                   "--headless",
                                   "--disable-gpu",
                                   "--disable-quic",
                                   "--no-first-run",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--user-data-dir=" + profile.path.string()};
  // Chromium refuses to start as root with its sandbox on.
  if (::geteuid() == 0) command.push_back("--no-sandbox");
  command.insert(command.end(), extraArguments.begin(), extraArguments.end());
  // A file URL needs an absolute path, whatever the caller passed.
  command.push_back("file://" + std::filesystem::absolute(pagePath).string() +
                    (fragment.empty() ? "" : "#" + fragment));
  return runProcess(command);
}

// Counts matches that do not overlap: "aa" occurs twice in "aaaa". The needle must not be empty,
// since the search moves on by its length.
int occurrences(const std::string& text, const std::string& needle) {
  int count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos;
       at = text.find(needle, at + needle.size()))
    ++count;
  return count;
}

}  // namespace varlune::testing
