/*
 * Builds the --help texts from the option table, for a whole tool or for one command. Both are put
 * together in the same way: a usage line, the wrapped summary, the description's paragraphs,
 * tables of names and texts, and the exit statuses. The tables and paragraphs rest on wrapText,
 * which counts columns by characters, so that letters outside ASCII do not break lines early. The
 * functions share no state and return their text for the caller to print.
 */
#include "tools/common/command_help.h"

#include <algorithm>
#include <vector>

#include "tools/common/shared_options.h"

namespace varlune {

namespace {

constexpr std::size_t helpWidth = 79;
// A heading wider than this does not widen the name column; its text starts on the next line
// instead, so one long option does not squeeze the texts of the others.
constexpr std::size_t widestHeading = 26;

// The columns a text takes: its characters, not its bytes.
std::size_t columnsOf(std::string_view text) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a letter of two bytes
  // counts as one column.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::vector<std::string_view> paragraphsOf(std::string_view text) {
  std::vector<std::string_view> paragraphs;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find("\n\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) paragraphs.push_back(text.substr(start, end - start));
    // Steps over the two line ends. After the last paragraph this lies past the end of the text,
    // which ends the loop; an empty stretch between separators gives no paragraph.
    start = end + 2;
  }
  return paragraphs;
}

// Paragraphs wrapped, each after a blank line; a paragraph whose lines begin
// with two spaces is shown as it is written.
std::string wrappedParagraphs(std::string_view text) {
  std::string out;
  for (std::string_view paragraph : paragraphsOf(text)) {
    out += '\n';
    out += paragraph.starts_with("  ") ? std::string(paragraph) : wrapText(paragraph, helpWidth, 0);
    out += '\n';
  }
  return out;
}

// Rows of a name column and a wrapped text column.
struct HelpRow {
  std::string name;
  std::string text;
};

// Two blanks stand before the name and at least two after it. With headings of 10 and 30 columns
// the column is 10 and the texts start at 14: the first row is filled up from 12 to 14, while the
// second has used 32 and moves its text to a new line indented by 14. If every heading is too
// wide, the indent is 4.
std::string rowsText(const std::vector<HelpRow>& rows) {
  std::size_t column = 0;
  for (const HelpRow& row : rows)
    if (columnsOf(row.name) <= widestHeading) column = std::max(column, columnsOf(row.name));
  const std::size_t indent = 2 + column + 2;
  std::string out;
  for (const HelpRow& row : rows) {
    out += "  " + row.name;
    const std::size_t used = 2 + columnsOf(row.name);
    if (used + 2 > indent) {
      out += "\n" + std::string(indent, ' ');
    } else {
      out += std::string(indent - used, ' ');
    }
    out += wrapText(row.text, helpWidth, indent) + "\n";
  }
  return out;
}

// Long names line up under the long names of options that have a short one.
std::string shownHeading(const OptionSpec& option) {
  const std::string heading = optionHeading(option);
  // Four blanks take the place of a short name with its comma, as in "-o, ".
  return heading.starts_with("--") ? "    " + heading : heading;
}

std::string exitStatusText(const ToolSpec& tool) {
  return tool.exitStatus.empty() ? "" : "\n" + wrapText("Exit status: " + tool.exitStatus, helpWidth, 0) + "\n";
}

}  // namespace

std::string wrapText(std::string_view text, std::size_t width, std::size_t indent) {
  std::string out;
  // The first line is taken to start at column `indent` already, as in a table row whose name has
  // been written; no blanks are added for it. The result has no line end of its own.
  std::size_t used = indent;
  bool lineEmpty = true;
  std::size_t start = 0;
  while (start < text.size()) {
    while (start < text.size() && (text[start] == ' ' || text[start] == '\n')) ++start;
    if (start >= text.size()) break;
    std::size_t end = start;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
    const std::string_view word = text.substr(start, end - start);
    const std::size_t length = columnsOf(word);
    // The 1 is the blank before the word. At width 10 and indent 2, "alpha" brings the line to 7,
    // and "beta" would need 7 + 1 + 4 = 12, so it starts a new line. On an empty line the test is
    // skipped, so a word longer than the line is placed whole instead of breaking forever.
    if (!lineEmpty && used + 1 + length > width) {
      out += "\n" + std::string(indent, ' ');
      used = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++used;
    }
    out += word;
    used += length;
    lineEmpty = false;
    start = end;
  }
  return out;
}

std::string usageOf(const ToolSpec& tool, const CommandSpec& command) {
  std::string usage = commandTitle(tool, command);
  for (const OperandSpec& operand : command.operands) usage += " " + operand.name;
  return usage + " [OPTIONS]";
}

std::string optionHeading(const OptionSpec& option) {
  std::string heading;
  for (const std::string& name : optionNames(option)) heading += (heading.empty() ? "" : ", ") + name;
  const std::string value = shownValue(option);
  return value.empty() ? heading : heading + " " + value;
}

std::string optionHelpText(const OptionSpec& option) {
  if (option.defaultValue.empty()) return option.help;
  // The default folder "." is spelled out, as a lone dot in brackets is easily overlooked.
  const bool currentFolder = option.kind == ValueKind::folder && option.defaultValue == ".";
  return option.help + " (default: " + (currentFolder ? "the current folder" : option.defaultValue) +
         ")";
}

std::vector<OptionSpec> shownOptions(const ToolSpec& tool, const CommandSpec& command) {
  std::vector<OptionSpec> options = command.options;
  options.push_back(helpOption());
  // In a tool with commands --version belongs to the tool and is listed by toolHelp instead.
  if (!hasCommands(tool)) options.push_back(versionOption());
  return options;
}

std::string commandHelp(const ToolSpec& tool, const CommandSpec& command) {
  // A command without a name is that of a tool without commands, so the tool's own summary is
  // shown.
  std::string text = "Usage: " + usageOf(tool, command) + "\n" +
                     wrapText(command.name.empty() ? tool.summary : command.summary, helpWidth, 0) +
                     "\n";
  text += wrappedParagraphs(command.description);
  if (!command.operands.empty()) {
    std::vector<HelpRow> rows;
    for (const OperandSpec& operand : command.operands) rows.push_back({operand.name, operand.help});
    text += "\nOperands:\n" + rowsText(rows);
  }
  std::vector<HelpRow> rows;
  for (const OptionSpec& option : shownOptions(tool, command))
    rows.push_back({shownHeading(option), optionHelpText(option)});
  text += "\nOptions:\n" + rowsText(rows);
  return text + exitStatusText(tool);
}

std::string toolHelp(const ToolSpec& tool) {
  std::string text = "Usage: " + tool.name + " COMMAND [OPTIONS] ...\n" +
                     wrapText(tool.summary, helpWidth, 0) + "\n";
  text += wrappedParagraphs(tool.description);
  std::vector<HelpRow> commands;
  for (const CommandSpec& command : tool.commands) commands.push_back({command.name, command.summary});
  text += "\nCommands:\n" + rowsText(commands);
  OptionSpec help = helpOption();
  // Replaces the shared help text in a local copy, since here the user also needs to learn how to
  // reach a command's help.
  help.help = "show this help and end; \"" + tool.name + " COMMAND --help\" tells of a command";
  text += "\nOptions:\n" + rowsText({{shownHeading(help), help.help},
                                      {shownHeading(versionOption()), versionOption().help}});
  return text + exitStatusText(tool);
}

}  // namespace varlune
