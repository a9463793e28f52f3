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

int occurrences(const std::string& text, const std::string& needle) {
  int count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos;
       at = text.find(needle, at + needle.size()))
    ++count;
  return count;
}

}  // namespace varlune::testing
