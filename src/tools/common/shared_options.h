// Options that several commands take, each made once so that it reads,
// means and is spelt the same wherever it is: a command lists the ones it
// takes in its table.
#pragma once
#include <string>
#include <vector>

#include "tools/common/command_table.h"

namespace varlune {

// -o, --output FILE: where the one file of the command goes ("-" or none:
// standard output). `what` names it: "the table".
OptionSpec outputOption(const std::string& what);
// The name the line gives with --output, "-" without one.
std::string outputName(const CommandLine& line);
// --format: one of `choices`; without it the command takes it from the
// output's extension (the help says how).
OptionSpec formatOption(const std::vector<std::string>& choices, const std::string& help);
// The extension of an output's name in lower case (".nex"), by which a
// command chooses its format when --format is not given.
std::string extensionOf(const std::string& file);
// --labels id|name: how languages are labelled in what is written.
OptionSpec labelsOption();
// --minimum-match N: 0 to the largest minimum match, 50 by default.
OptionSpec minimumMatchOption(const std::string& forWhat);
// --threads N: 1 to largestThreadCount; one per core without it.
OptionSpec threadsOption(const std::string& ofWhat);
// --quiet: no notes and no progress line, only problems.
OptionSpec quietOption();

constexpr int largestThreadCount = 1024;

// The option every command has, shown in its help.
OptionSpec helpOption();
// The tool's --version.
OptionSpec versionOption();

}  // namespace varlune
