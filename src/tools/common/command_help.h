// The --help texts, made from the option table: the usage line, the
// description, the operands, the options (with their defaults) and what the
// exit statuses mean, wrapped to 79 columns.
#pragma once
#include <string>
#include <string_view>

#include "tools/common/command_table.h"

namespace varlune {

// The help of a tool with commands: its commands and its own options.
std::string toolHelp(const ToolSpec& tool);
// The help of one command (or of a tool without commands).
std::string commandHelp(const ToolSpec& tool, const CommandSpec& command);

// "Usage: varlune-cldf lists DATASET LANGUAGE1 LANGUAGE2 [OPTIONS]"'s words
// after "Usage: ".
std::string usageOf(const ToolSpec& tool, const CommandSpec& command);
// "-o, --output FILE": the option as its help and its manual show it.
std::string optionHeading(const OptionSpec& option);
// Its help text, with the default where it has one.
std::string optionHelpText(const OptionSpec& option);
// The options a command's help lists: its own, then --help (and --version
// for a tool without commands).
std::vector<OptionSpec> shownOptions(const ToolSpec& tool, const CommandSpec& command);

// The words of `text` in lines of at most `width` columns, each line after
// the first starting with `indent` spaces; a word longer than a line stands
// alone.
std::string wrapText(std::string_view text, std::size_t width, std::size_t indent);

}  // namespace varlune
