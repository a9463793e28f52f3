// What the report tool's tests share: the binary and the example lists,
// running the tool, reading its tab-separated output back with a plain
// parser, and headless Chromium.
#pragma once
#include <string>
#include <vector>

#include "support/field_programs.h"
#include "support/process_run.h"
#include "support/temp_files.h"

namespace varlune::testing {

std::string reportBinary();
std::string examplePath(const std::string& name);

// varlune-report with these arguments, in `workingDirectory` when one is given.
ProcessOutcome runReport(const std::vector<std::string>& arguments,
                         const std::string& workingDirectory = "");

// The rows of a tab-separated text, quoted cells read back
// (support/tsv_text.h).
std::vector<std::vector<std::string>> readTsvRows(const std::string& text);

// How often `needle` occurs in `text`.
int occurrences(const std::string& text, const std::string& needle);

}  // namespace varlune::testing
