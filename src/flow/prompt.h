// Asking for the two word-list files until both can be opened.
#pragma once
#include <string>

#include "console/console.h"

namespace varlune {

// Returns only when both named files can be opened for reading; an empty
// answer ends the run at once with exit code 0.
void askWordListFiles(Console& console, std::string& firstFileName,
                      std::string& secondFileName);

}  // namespace varlune
