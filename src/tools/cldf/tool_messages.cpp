/*
 * Writes the tool's messages to standard error, one line each, control bytes blanked.
 */
#include "tools/cldf/tool_messages.h"

#include <iostream>

#include "tools/cldf/word_report.h"

namespace varlune {

void sayToUser(const std::string& message) {
  std::cerr << cldfToolName << ": " << withoutControlBytes(message) << '\n';
}

}  // namespace varlune
