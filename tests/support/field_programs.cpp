/*
 * Looks programs up on PATH and runs headless Chromium on a local page. findChromium gives the
 * path that runChromium takes as its first argument; it is empty when nothing was found, so
 * callers check it before running.
 */
#include "support/field_programs.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/temp_files.h"

namespace varlune::testing {

std::string programOnPath(std::initializer_list<const char*> names) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  std::string folder;
  // Folder order outranks name order: the second name in an early folder beats the first name in a
  // later one. An empty entry leaves the bare name, which is tried in the current directory.
  while (std::getline(folders, folder, ':')) {
    for (const char* name : names) {
      const std::filesystem::path candidate = std::filesystem::path(folder) / name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
  }
  return "";
}

bool requiredByEnvironment(const char* variable) {
  const char* required = std::getenv(variable);
  // Only the exact text "1" counts; an unset variable, "0" or "true" gives false.
  return required != nullptr && std::string(required) == "1";
}

bool chromiumRequired() { return requiredByEnvironment("VARLUNE_REQUIRE_CHROMIUM"); }

std::string findChromium() { return programOnPath({"chromium", "chromium-browser"}); }

ProcessOutcome runChromium(const std::string& chromium, const std::string& pagePath,
                           const std::vector<std::string>& extraArguments,
                           const std::string& fragment) {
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
  // A file address needs an absolute path, whatever directory the test runs in.
  command.push_back("file://" + std::filesystem::absolute(pagePath).string() +
                    (fragment.empty() ? "" : "#" + fragment));
  return runProcess(command);
}

}  // namespace varlune::testing
