// The messages of varlune-cldf on standard error, and its exit statuses.
#pragma once
#include <string>

namespace varlune {

constexpr const char* cldfToolName = "varlune-cldf";
constexpr int exitBadData = 1;
constexpr int exitBadCommandLine = 2;

// "varlune-cldf: MESSAGE" on standard error; a dataset's bytes in it cannot
// reach the terminal as control codes.
void sayToUser(const std::string& message);

}  // namespace varlune
