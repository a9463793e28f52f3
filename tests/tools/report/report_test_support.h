// What the report tool's tests share: the binary and the example lists,
// running the tool, reading its tab-separated output back with a plain
// parser, and headless Chromium.
#pragma once
#include <string>
#include <vector>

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

// The Chromium on PATH, or "" when there is none.
std::string findChromium();
// True when the environment says Chromium must be there
// (VARLUNE_REQUIRE_CHROMIUM=1, as CI sets it), so that its absence fails the
// browser tests instead of skipping them.
bool chromiumRequired();
// Runs headless Chromium with a fresh profile on the page, with the extra
// arguments (such as --dump-dom); --no-sandbox only when running as root.
// `fragment` (without its "#") is added to the page's address.
ProcessOutcome runChromium(const std::string& chromium, const std::string& pagePath,
                           const std::vector<std::string>& extraArguments,
                           const std::string& fragment = "");

// How often `needle` occurs in `text`.
int occurrences(const std::string& text, const std::string& needle);

}  // namespace varlune::testing
