// The bash completion of a tool, made from its option table: the commands,
// each command's options, the choices of an option that takes one, file
// names where a file is wanted and folder names where a folder is.
#pragma once
#include <string>

#include "tools/common/command_table.h"

namespace varlune {

// A script for bash-completion's folder (or to source): one function,
// registered with `complete -F` for the tool's name.
std::string bashCompletion(const ToolSpec& tool);

}  // namespace varlune
