/*
 * Writes, replaces and checks the marked option lists in a manual. blocksOf finds the lists by
 * their marks, and commandOfBlock ties a list to a command by name. withOptionBlocks swaps a
 * matched list for what optionBlock renders, and optionBlockFaults compares against that same
 * rendering, so the check accepts exactly what the update writes.
 */
#include "tools/docs/option_blocks.h"

#include "tools/common/command_help.h"

namespace varlune {

namespace {

// Both marks serve for writing and for finding, so changing one means that lists already in the
// manuals are no longer recognised.
constexpr std::string_view blockStart = "<!-- options of ";
// The newline belongs to the mark: a replaced list takes its line end with it, and an end mark
// without one is not found.
constexpr std::string_view blockEnd = "<!-- end of options -->\n";

std::string blockName(const ToolSpec& tool, const CommandSpec& command) {
  return command.name.empty() ? tool.name : command.name;
}

// "`-o`, `--output` *FILE*"
std::string markdownHeading(const OptionSpec& option) {
  std::string heading;
  for (const std::string& name : optionNames(option))
    heading += (heading.empty() ? "`" : ", `") + name + "`";
  const std::string value = shownValue(option);
  return value.empty() ? heading : heading + " *" + value + "*";
}

struct FoundBlock {
  std::string name;
  std::size_t begin = 0;  // of its first mark
  std::size_t end = 0;    // after its last mark
};

std::vector<FoundBlock> blocksOf(std::string_view manual) {
  std::vector<FoundBlock> blocks;
  for (std::size_t at = manual.find(blockStart); at != std::string_view::npos;
       at = manual.find(blockStart, at + 1)) {
    const std::size_t nameStart = at + blockStart.size();
    // "<!-- options of lists: made from" gives the name "lists".
    const std::size_t nameEnd = manual.find_first_of(": \n", nameStart);
    const std::size_t end = manual.find(blockEnd, at);
    // A list with no end mark stops the scan; the lists found before it are still returned.
    if (nameEnd == std::string_view::npos || end == std::string_view::npos) break;
    std::string name(manual.substr(nameStart, nameEnd - nameStart));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    blocks.push_back({name, at, end + blockEnd.size()});
  }
  return blocks;
}

// The pointer leads into tool.commands and is good only while the tool lives unchanged.
const CommandSpec* commandOfBlock(const ToolSpec& tool, const std::string& name) {
  for (const CommandSpec& command : tool.commands)
    if (blockName(tool, command) == name) return &command;
  return nullptr;
}

}  // namespace

std::string optionBlock(const ToolSpec& tool, const CommandSpec& command) {
  std::string block = std::string(blockStart) + blockName(tool, command) +
                      ": made from the option table by `varlune-docs update-manuals` -->\n";
  for (const OptionSpec& option : shownOptions(tool, command))
    block += "- " + markdownHeading(option) + ": " + optionHelpText(option) + "\n";
  return block + std::string(blockEnd);
}

std::string withOptionBlocks(std::string_view manual, const ToolSpec& tool) {
  std::string updated;
  std::size_t copied = 0;
  for (const FoundBlock& block : blocksOf(manual)) {
    const CommandSpec* command = commandOfBlock(tool, block.name);
    // copied stays where it is, so the list is carried over with the next piece or the tail.
    if (command == nullptr) continue;
    updated += manual.substr(copied, block.begin - copied);
    updated += optionBlock(tool, *command);
    copied = block.end;
  }
  updated += manual.substr(copied);
  return updated;
}

// Looks both ways: from the commands to their lists, then from the lists back to the commands.
std::vector<std::string> optionBlockFaults(std::string_view manual, const ToolSpec& tool) {
  std::vector<std::string> faults;
  const std::vector<FoundBlock> blocks = blocksOf(manual);
  for (const CommandSpec& command : tool.commands) {
    const std::string name = blockName(tool, command);
    bool found = false;
    for (const FoundBlock& block : blocks) {
      if (block.name != name) continue;
      found = true;
      // Compared byte for byte with the marks included, so a reworded opening mark counts as a
      // difference too. There is no break after a match, so a second list of the same name is
      // compared as well.
      if (manual.substr(block.begin, block.end - block.begin) != optionBlock(tool, command))
        faults.push_back("the options of " + name + " differ from its option table");
    }
    if (!found) faults.push_back("no list of the options of " + name);
  }
  for (const FoundBlock& block : blocks)
    if (commandOfBlock(tool, block.name) == nullptr)
      faults.push_back("a list of the options of " + block.name + ", which " + tool.name +
                       " has no command for");
  return faults;
}

}  // namespace varlune
