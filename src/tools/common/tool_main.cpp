/*
 * Frames the run of a tool, from the raw arguments to the exit status. startTool parses the line
 * and either finishes, with help, the version or a fault, or hands the parsed line back to be run.
 * The caller then makes its ToolRun with runOf and passes it to writeOutputs and outOfMemory,
 * which report through say.
 */
#include "tools/common/tool_main.h"

#include <vector>

#include "console/whole_files.h"
#include "console/whole_files_signals.h"
#include "tools/common/command_help.h"
#include "tools/common/command_parse.h"

namespace varlune {

namespace {

ToolStart finishedWith(int exitStatus) {
  ToolStart start;
  start.finished = true;
  start.exitStatus = exitStatus;
  return start;
}

// Writing to standard output can fail; the reason is then said and the status is exitBadData, not
// exitDone.
ToolStart shown(const ToolSpec& tool, const std::string& text) {
  std::string err;
  if (writeStandardOutput(text, &err)) return finishedWith(exitDone);
  ToolRun run = startToolRun(tool.name, false);
  say(run, err);
  return finishedWith(exitBadData);
}

}  // namespace

ToolStart startTool(const ToolSpec& tool, int argc, char** argv) {
  // Comes first, so that it is in place before a command can write anything.
  removeTemporariesOnEndSignals();
  // Leaves out the program's name; with argc 0 the range is empty instead of starting past its
  // end.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  ParsedCommandLine parsed = parseCommandLine(tool, arguments);
  switch (parsed.outcome) {
    case CommandLineOutcome::help:
      return shown(tool, parsed.line.command == nullptr ? toolHelp(tool)
                                                        : commandHelp(tool, *parsed.line.command));
    case CommandLineOutcome::version:
      return shown(tool, tool.name + " " + tool.version + "\n");
    case CommandLineOutcome::wrong: {
      ToolRun run = startToolRun(tool.name, false);
      // Points to a command's own help only when the tool has commands and the parser found one.
      const std::string helpOf =
          parsed.line.command == nullptr || !hasCommands(tool)
              ? tool.name
              : commandTitle(tool, *parsed.line.command);
      say(run, parsed.fault + " (see " + helpOf + " --help)");
      return finishedWith(exitWrongCommandLine);
    }
    case CommandLineOutcome::run: break;
  }
  ToolStart start;
  start.line = std::move(parsed.line);
  return start;
}

ToolRun runOf(const ToolSpec& tool, const CommandLine& line) {
  return startToolRun(tool.name, optionGiven(line, "quiet"));
}

bool writeOutputs(ToolRun& run, const std::vector<OutputFile>& files,
                  const std::vector<std::string>& inputs) {
  nowBuilding(run, "writing the outputs");
  std::string err;
  const bool written = writeOutputFiles(files, inputs, &err);
  // Needed on success too, when no message follows that would wipe the line.
  endProgress(run.progress);
  if (!written) say(run, err);
  return written;
}

int outOfMemory(ToolRun& run) {
  say(run, "out of memory while " + run.building);
  return exitBadData;
}

}  // namespace varlune
