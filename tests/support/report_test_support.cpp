/*
 * Runs the built report tool for the tests and finds its example files, through paths compiled in
 * as macros, and gives them a plain TSV reader and a text counter.
 */
#include "support/report_test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/field_programs.h"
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

int occurrences(const std::string& text, const std::string& needle) {
  int count = 0;
  // The search goes on after the whole match, so "aa" occurs twice in "aaaa", not three times; the
  // needle must not be empty, since its length is the step.
  for (std::size_t at = text.find(needle); at != std::string::npos;
       at = text.find(needle, at + needle.size()))
    ++count;
  return count;
}

}  // namespace varlune::testing
