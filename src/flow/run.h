// The state of one run of the program, owned by the driver and handed down
// by reference: the prepared run (lists, letters, tables), minimumMatch and
// whether the user quit.
#pragma once
#include "passes/passes.h"
#include "passes/prepared_run.h"

namespace varlune {

struct Run {
  PreparedRun prepared;
  // Set by the browser's M command; read by every alignment.
  int minimumMatch = initialMinimumMatch;
  bool quitRequested = false;
};

}  // namespace varlune
