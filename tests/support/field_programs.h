// The field's own programs that tests hand our outputs to (headless
// Chromium, R): found on PATH, and required where CI says so, so that their
// absence fails a test there and skips it elsewhere, saying so.
#pragma once
#include <initializer_list>
#include <string>

namespace varlune::testing {

// The first of the names that is an executable on PATH, or "".
std::string programOnPath(std::initializer_list<const char*> names);

// True when the environment variable is "1" (as .ci/run sets it).
bool requiredByEnvironment(const char* variable);

}  // namespace varlune::testing
