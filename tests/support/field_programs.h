// The field's own programs that tests hand our outputs to (headless
// Chromium, R): found on PATH, Chromium run on a page, and required where CI says so, so that their
// absence fails a test there and skips it elsewhere, saying so.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "support/process_run.h"

namespace varlune::testing {

// The first of the names that is an executable on PATH, or "".
std::string programOnPath(std::initializer_list<const char*> names);

// True when the environment variable is "1" (as .ci/run sets it).
bool requiredByEnvironment(const char* variable);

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

}  // namespace varlune::testing
