// The option lists of the manuals (docs/*.md), made from the option tables
// so that a manual, and the man page made of it, cannot disagree with
// --help. A list stands between two marks:
//
//   <!-- options of lists: made from the option table by `varlune-docs update-manuals` -->
//   - `--form` *form|segments|value*: the column the words come from ... (default: form)
//   <!-- end of options -->
//
// "options of NAME" names a command of the tool, or the tool itself when it
// has no commands.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/command_table.h"

namespace varlune {

// The list of one command's options (--help's options, --help included),
// one Markdown item per option, with its marks.
std::string optionBlock(const ToolSpec& tool, const CommandSpec& command);

// The manual with every list replaced by the table's; a list of a name the
// tool has no command for is left as it is.
std::string withOptionBlocks(std::string_view manual, const ToolSpec& tool);

// What is wrong with the manual's lists: a command without a list, a list
// of no command, a list that differs from the table. Empty when none.
std::vector<std::string> optionBlockFaults(std::string_view manual, const ToolSpec& tool);

}  // namespace varlune
