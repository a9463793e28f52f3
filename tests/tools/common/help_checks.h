// Checks that every tool's --help texts pass: each line within 79 columns,
// every option of the table named with its value.
#pragma once
#include <gtest/gtest.h>

#include <sstream>

#include "tools/common/command_help.h"

namespace varlune::testing {

// Holds the checks that a tool's test runs over its table with one call to
// expectHelpOfEveryCommand. That renders the tool's help, if it has commands, and each command's
// own, passes each text here for its width and then searches it for the names it must show.
inline void expectLinesFit(const std::string& text, const std::string& what) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::size_t columns = 0;
    // UTF-8 continuation bytes (10xxxxxx) are not counted, so a two-byte "é" takes one column.
    for (char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_LE(columns, 79u) << what << ": " << line;
  }
}

inline void expectHelpOfEveryCommand(const ToolSpec& tool) {
  if (hasCommands(tool)) {
    const std::string help = toolHelp(tool);
    expectLinesFit(help, tool.name);
    // The spaces on both sides make the name stand in its own column, so a mention within a
    // sentence does not pass.
    for (const CommandSpec& command : tool.commands)
      EXPECT_NE(help.find("  " + command.name + "  "), std::string::npos) << command.name;
  }
  for (const CommandSpec& command : tool.commands) {
    const std::string help = commandHelp(tool, command);
    expectLinesFit(help, commandTitle(tool, command));
    EXPECT_TRUE(help.starts_with("Usage: " + usageOf(tool, command) + "\n"));
    for (const OptionSpec& option : shownOptions(tool, command))
      EXPECT_NE(help.find(optionHeading(option)), std::string::npos) << option.names;
    for (const OperandSpec& operand : command.operands)
      EXPECT_NE(help.find("  " + operand.name + "  "), std::string::npos) << operand.name;
  }
}

}  // namespace varlune::testing
