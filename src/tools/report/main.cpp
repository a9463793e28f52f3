// varlune-report: what the program finds for two word lists, written out
// as TSV, as an EDICTOR wordlist or as an HTML page.
#include <new>

#include "tools/common/tool_main.h"
#include "tools/report/command_line.h"
#include "tools/report/report_driver.h"

int main(int argc, char** argv) {
  using namespace varlune;
  ToolRun run = startToolRun("varlune-report", false);
  try {
    const ToolSpec tool = reportToolSpec();
    const ToolStart start = startTool(tool, argc, argv);
    if (start.finished) return start.exitStatus;
    run = runOf(tool, start.line);
    return runReportCommand(start.line, run);
  } catch (const std::bad_alloc&) {
    return outOfMemory(run);
  }
}
