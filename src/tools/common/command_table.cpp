/*
 * Answers questions about a tool's option table and about a command line already read against it.
 * Options are matched by the key that optionKey derives from their names, so the entries in
 * `given` must carry that same key. optionText puts a given value before the table's default, and
 * optionNumber converts what optionText returns. The command and option pointers lead into the
 * ToolSpec's own vectors, so the table must outlive them unchanged.
 */
#include "tools/common/command_table.h"

#include <algorithm>
#include <charconv>

namespace varlune {

namespace {

const OptionSpec* findOption(const CommandSpec& command, std::string_view key) {
  for (const OptionSpec& option : command.options)
    if (optionKey(option) == key) return &option;
  return nullptr;
}

const std::string* givenValue(const CommandLine& line, std::string_view key) {
  // The last one given counts, as on every command line.
  for (auto entry = line.given.rbegin(); entry != line.given.rend(); ++entry)
    if (entry->first == key) return &entry->second;
  return nullptr;
}

}  // namespace

std::vector<std::string> optionNames(const OptionSpec& option) {
  std::vector<std::string> names;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = option.names.find(',', start);
    // For the last name `comma` is npos, and substr cuts the oversized length at the end:
    // "-o,--output" gives "-o" from 0, then "--output" from 3.
    names.push_back(option.names.substr(start, comma - start));
    if (comma == std::string::npos) return names;
    start = comma + 1;
  }
}

std::string optionKey(const OptionSpec& option) {
  for (const std::string& name : optionNames(option))
    if (name.starts_with("--")) return name.substr(2);
  // Without a long name the first short one serves: "-o" gives "o". An option needs at least one
  // name, since substr(1) throws on an empty string.
  return optionNames(option).front().substr(1);
}

std::string shownValue(const OptionSpec& option) {
  if (option.kind == ValueKind::flag) return "";
  if (option.kind != ValueKind::choice || !option.valueName.empty()) return option.valueName;
  std::string shown;
  for (const std::string& choice : option.choices) shown += (shown.empty() ? "" : "|") + choice;
  return shown;
}

const CommandSpec* findCommand(const ToolSpec& tool, std::string_view name) {
  for (const CommandSpec& command : tool.commands)
    if (command.name == name) return &command;
  return nullptr;
}

bool hasCommands(const ToolSpec& tool) {
  return !tool.commands.empty() && !tool.commands.front().name.empty();
}

std::string commandNames(const ToolSpec& tool) {
  std::string names;
  for (std::size_t i = 0; i < tool.commands.size(); ++i) {
    if (i > 0) names += i + 1 == tool.commands.size() ? " and " : ", ";
    names += tool.commands[i].name;
  }
  return names;
}

std::string commandTitle(const ToolSpec& tool, const CommandSpec& command) {
  return command.name.empty() ? tool.name : tool.name + " " + command.name;
}

bool optionGiven(const CommandLine& line, std::string_view key) {
  return givenValue(line, key) != nullptr;
}

std::string optionText(const CommandLine& line, std::string_view key) {
  if (const std::string* value = givenValue(line, key)) return *value;
  if (line.command == nullptr) return "";
  const OptionSpec* option = findOption(*line.command, key);
  return option == nullptr ? std::string() : option->defaultValue;
}

int optionNumber(const CommandLine& line, std::string_view key) {
  const std::string text = optionText(line, key);
  int number = 0;
  // from_chars leaves `number` alone when it fails, so an empty text or one out of int's range
  // gives 0.
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

}  // namespace varlune
