// varlune-cldf: from a CLDF Wordlist dataset to varlune's word lists and to
// the distance matrices of its languages.
#include <new>

#include "tools/cldf/cldf_tool.h"
#include "tools/common/tool_main.h"

int main(int argc, char** argv) {
  using namespace varlune;
  ToolRun run = startToolRun("varlune-cldf", false);
  try {
    const ToolSpec tool = cldfToolSpec();
    const ToolStart start = startTool(tool, argc, argv);
    if (start.finished) return start.exitStatus;
    run = runOf(tool, start.line);
    return runCldfCommand(start.line, run);
  } catch (const std::bad_alloc&) {
    return outOfMemory(run);
  }
}
