// What each tool's main does around its commands, the same for all: the
// command line read by the tool's table (help and the version on standard
// output, a wrong line in one message with exit status 2), temporary files
// removed should a signal end the run, and the memory running out told in
// one line with exit status 1:
//
//   ToolRun run = startToolRun("my-tool", false);
//   try {
//     const ToolSpec tool = myToolSpec();
//     const ToolStart start = startTool(tool, argc, argv);
//     if (start.finished) return start.exitStatus;
//     run = runOf(tool, start.line);
//     return runMyCommand(start.line, run);
//   } catch (const std::bad_alloc&) {
//     return outOfMemory(run);
//   }
#pragma once
#include <string>
#include <vector>

#include "console/whole_files.h"
#include "tools/common/command_table.h"
#include "tools/common/exit_status.h"
#include "tools/common/say.h"

namespace varlune {

struct ToolStart {
  bool finished = false;  // help, the version or a wrong line: nothing to run
  int exitStatus = exitDone;
  CommandLine line;       // the command to run when not finished
};

ToolStart startTool(const ToolSpec& tool, int argc, char** argv);

// The run of the command read: quiet when the command has --quiet and it
// was given.
ToolRun runOf(const ToolSpec& tool, const CommandLine& line);

// "TOOL: out of memory while BUILDING"; gives exitBadData.
int outOfMemory(ToolRun& run);

// The outputs of a command, written as one set by the one writer
// (console/whole_files.h); false, the reason said, when they cannot be.
// `inputs` are the files the command read, which it must not overwrite.
bool writeOutputs(ToolRun& run, const std::vector<OutputFile>& files,
                  const std::vector<std::string>& inputs);

}  // namespace varlune
