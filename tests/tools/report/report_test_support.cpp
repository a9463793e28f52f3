#include "tools/report/report_test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/field_programs.h"
#include "support/temp_files.h"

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
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line[0] == '#') continue;
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
      const std::size_t tab = line.find('\t', start);
      cells.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    rows.push_back(cells);
  }
  return rows;
}

std::vector<std::string> commentLines(const std::string& text) {
  std::vector<std::string> comments;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line))
    if (!line.empty() && line[0] == '#') comments.push_back(line);
  return comments;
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
  if (::geteuid() == 0) command.push_back("--no-sandbox");
  command.insert(command.end(), extraArguments.begin(), extraArguments.end());
  command.push_back("file://" + std::filesystem::absolute(pagePath).string() +
                    (fragment.empty() ? "" : "#" + fragment));
  return runProcess(command);
}

int occurrences(const std::string& text, const std::string& needle) {
  int count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos;
       at = text.find(needle, at + needle.size()))
    ++count;
  return count;
}

}  // namespace varlune::testing
