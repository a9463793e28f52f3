// Every message of the tools goes out here, one line on standard error
// after the tool's name: "varlune-cldf: ...". Nothing of the data reaches a
// terminal raw: control bytes (C0, DEL and C1), the bidirectional controls
// that reorder what a terminal shows, line and paragraph separators, and
// bytes that are no UTF-8 are written visibly escaped ("\x1B", "\u202E",
// "\xFF"; "\t", "\n" and "\r" by their names), and a cell of the data
// quoted in a message is cut to a readable length.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "tools/common/progress.h"

namespace varlune {

// Letters of a quoted cell kept before "...".
constexpr std::size_t quotedTextLimit = 60;

// The text with every byte above escaped; anything else as it is.
std::string visibleText(std::string_view text);
// The text in double quotes, cut after quotedTextLimit characters with
// "...", escaped when said.
std::string quotedText(std::string_view text);

// What a tool keeps while one command runs: its name for its messages,
// whether notes are wanted, its progress line, and what it is building, so
// that running out of memory can be told in one line.
struct ToolRun {
  std::string toolName;
  bool quiet = false;  // --quiet: no notes and no progress, only problems
  ProgressMeter progress;
  std::string building = "reading the command line";
};

// REQUIRES: tool names a tool.
ToolRun startToolRun(std::string toolName, bool quiet);

// A problem: always said, after the progress line is wiped.
void say(ToolRun& run, std::string_view message);
// What the user should know of a run that went well; not with --quiet.
void note(ToolRun& run, std::string_view message);
// What is being built from now on, shown as a stage of the progress line.
void nowBuilding(ToolRun& run, std::string what);

}  // namespace varlune
