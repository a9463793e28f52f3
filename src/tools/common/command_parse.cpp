/*
 * Turns the arguments into a command line to run, a request for help or the version, or a fault to
 * show. The tool's level is settled first, then the rest goes to the parser of the command found.
 * CLI11 splits options from operands, while the checks before and after it look for help, the "--"
 * mark, empty values, ranges, choices and the number of operands, so that faults are worded alike.
 * The first fault found ends the parsing. The result points into the tool's table, which must
 * outlive it.
 */
#include "tools/common/command_parse.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <memory>

#include "tools/common/say.h"

namespace varlune {

namespace {

// The command stays unset here; parseCommandOf fills it in for faults within a command.
ParsedCommandLine wrongLine(std::string fault) {
  ParsedCommandLine parsed;
  parsed.outcome = CommandLineOutcome::wrong;
  parsed.fault = std::move(fault);
  return parsed;
}

// A null command asks for the help of the tool itself.
ParsedCommandLine helpFor(const CommandSpec* command) {
  ParsedCommandLine parsed;
  parsed.outcome = CommandLineOutcome::help;
  parsed.line.command = command;
  return parsed;
}

ParsedCommandLine versionAsked() {
  ParsedCommandLine parsed;
  parsed.outcome = CommandLineOutcome::version;
  return parsed;
}

std::string longName(const OptionSpec& option) { return "--" + optionKey(option); }

// Finds an option by any of its names, dashes included. The pointer is into the command's table;
// null means there is no such option.
const OptionSpec* optionNamed(const CommandSpec& command, std::string_view name) {
  for (const OptionSpec& option : command.options) {
    const std::vector<std::string> names = optionNames(option);
    if (std::find(names.begin(), names.end(), name) != names.end()) return &option;
  }
  return nullptr;
}

bool isHelp(const std::string& argument) { return argument == "-h" || argument == "--help"; }

std::string unknownOption(std::string_view argument) {
  // The value is cut off, so "--colour=red" is reported as "--colour"; without a "=" the whole
  // argument is quoted.
  return "unknown option " + quotedText(argument.substr(0, argument.find('=')));
}

// "--name=" holds no value, which CLI11 would take from the next argument.
bool emptyValueGiven(const CommandSpec& command, const std::vector<std::string>& arguments,
                     std::string& fault) {
  for (const std::string& argument : arguments) {
    if (!argument.starts_with("--") || !argument.ends_with('=')) continue;
    const OptionSpec* option = optionNamed(command, argument.substr(0, argument.size() - 1));
    fault = option == nullptr ? unknownOption(argument) : longName(*option) + " needs a value";
    return true;
  }
  return false;
}

// The whole text has to be one number in range: "12x" leaves a rest, "+5" and " 5" are not
// accepted by from_chars, and a number too large for int gives an error instead of wrapping.
bool isWholeNumberIn(const std::string& text, int lowest, int highest) {
  int number = 0;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && rest == end && number >= lowest && number <= highest;
}

// "form, segments or value".
std::string choicesInProse(const OptionSpec& option) {
  // Two choices are joined by "or" alone, as in "nj or upgma".
  std::string text;
  for (std::size_t i = 0; i < option.choices.size(); ++i) {
    if (i > 0) text += i + 1 == option.choices.size() ? " or " : ", ";
    text += option.choices[i];
  }
  return text;
}

// The reason a value does not suit its option, or "".
std::string valueFault(const OptionSpec& option, const std::string& value) {
  const std::string name = longName(option);
  // Reached by an empty argument after the option, as in --output ""; the form "--output=" has
  // been refused before CLI11 ran.
  if (value.empty()) return name + " needs a value";
  if (option.kind == ValueKind::wholeNumber && !isWholeNumberIn(value, option.lowest, option.highest))
    return name + " takes a whole number from " + std::to_string(option.lowest) + " to " +
           std::to_string(option.highest) + ", not " + quotedText(value);
  if (option.kind == ValueKind::choice &&
      std::find(option.choices.begin(), option.choices.end(), value) == option.choices.end())
    return name + " takes " + choicesInProse(option) + ", not " + quotedText(value);
  return "";
}

// CLI11 names the option first: "--output: 1 required FILE missing".
std::string describeParseError(const CLI::ParseError& error) {
  const std::string message = error.what();
  // The text before the colon is the option's name, so the example above becomes "--output needs a
  // value". Other errors keep CLI11's own wording.
  if (error.get_name() == "ArgumentMismatch") {
    const std::size_t colon = message.find(':');
    if (colon != std::string::npos) return message.substr(0, colon) + " needs a value";
  }
  return message;
}

// The options of one command on CLI11, each bound to a value of its own.
struct BoundOptions {
  // values, flags and bound run parallel to command.options: index i means the same option in
  // each.
  std::vector<std::string> values;
  // A plain array, because add_flag needs a real bool to refer to and std::vector<bool> has none.
  std::unique_ptr<bool[]> flags;
  std::vector<CLI::Option*> bound;
  std::vector<std::string> operands;
};

void bindOptions(CLI::App& app, const CommandSpec& command, BoundOptions& options) {
  // Called without a name this removes CLI11's built-in help flag; help is looked for before CLI11
  // runs.
  app.set_help_flag();
  // Unknown arguments are collected instead of thrown as errors, so that the caller can word the
  // fault itself.
  app.allow_extras();
  app.allow_windows_style_options(false);
  // Sized before the loop, since CLI11 keeps references to the elements and a later reallocation
  // would leave them dangling.
  options.values.resize(command.options.size());
  options.flags = std::make_unique<bool[]>(command.options.size());
  for (std::size_t i = 0; i < command.options.size(); ++i) {
    const OptionSpec& program = command.options[i];
    options.flags[i] = false;
    if (program.kind == ValueKind::flag) {
      options.bound.push_back(app.add_flag(program.names, options.flags[i]));
    } else {
      // An option given more than once is no fault: the last value counts.
      options.bound.push_back(app.add_option(program.names, options.values[i])
                                  ->type_name(program.valueName)
                                  ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast));
    }
  }
  app.add_option("operands", options.operands);
}

ParsedCommandLine parseCommand(const ToolSpec& tool, const CommandSpec& command,
                               std::vector<std::string> arguments) {
  // Help is looked for before anything else, so it is shown even on a line with faults, but after
  // "--" the word "--help" is an operand.
  const auto optionsEnd = std::find(arguments.begin(), arguments.end(), "--");
  if (std::any_of(arguments.begin(), optionsEnd, isHelp)) return helpFor(&command);
  // What follows "--" are operands, whatever they look like; CLI11 is given
  // only what comes before.
  std::vector<std::string> afterEnd;
  if (optionsEnd != arguments.end()) {
    // Copied before the erase, which removes "--" and all after it and makes optionsEnd invalid.
    afterEnd.assign(optionsEnd + 1, arguments.end());
    arguments.erase(optionsEnd, arguments.end());
  }
  std::string fault;
  if (emptyValueGiven(command, arguments, fault)) return wrongLine(fault);
  CLI::App app{"", commandTitle(tool, command)};
  BoundOptions options;
  bindOptions(app, command, options);
  std::reverse(arguments.begin(), arguments.end());  // CLI11 takes them from the back
  try {
    app.parse(arguments);
  } catch (const CLI::ParseError& error) {
    return wrongLine(describeParseError(error));
  }
  // Plain words have gone to the operands, so what remains is taken for unknown options, and the
  // first is named.
  const std::vector<std::string> unknown = app.remaining();
  if (!unknown.empty()) return wrongLine(unknownOption(unknown.front()));
  ParsedCommandLine parsed;
  parsed.outcome = CommandLineOutcome::run;
  parsed.line.command = &command;
  // The given options are stored in the order of the table, not as typed. Options that were not
  // given are left out, and their defaults are not filled in here.
  for (std::size_t i = 0; i < command.options.size(); ++i) {
    if (options.bound[i]->count() == 0) continue;
    const OptionSpec& program = command.options[i];
    if (program.kind == ValueKind::flag) {
      // A flag can be present and still off, as with "--expert=false"; it then counts as not
      // given.
      if (options.flags[i]) parsed.line.given.emplace_back(optionKey(program), "1");
      continue;
    }
    if (std::string why = valueFault(program, options.values[i]); !why.empty()) return wrongLine(why);
    parsed.line.given.emplace_back(optionKey(program), options.values[i]);
  }
  parsed.line.operands = std::move(options.operands);
  // Operands after "--" follow those before it, which keeps them in the order typed.
  parsed.line.operands.insert(parsed.line.operands.end(), afterEnd.begin(), afterEnd.end());
  const std::size_t wanted = command.operands.size();
  if (parsed.line.operands.size() < wanted)
    return wrongLine(command.operandsMissing);
  // Only the last operand may repeat. Without that, one wanted operand and two given ones make the
  // second, at index 1, the unexpected argument.
  const bool repeats = wanted > 0 && command.operands.back().repeats;
  if (parsed.line.operands.size() > wanted && !repeats)
    return wrongLine("unexpected argument " + quotedText(parsed.line.operands[wanted]));
  return parsed;
}

// A wrong line of a command names the command, whose help it points to.
ParsedCommandLine parseCommandOf(const ToolSpec& tool, const CommandSpec& command,
                                 std::vector<std::string> arguments) {
  ParsedCommandLine parsed = parseCommand(tool, command, std::move(arguments));
  // Set whatever the outcome, so that a wrong line also carries its command.
  parsed.line.command = &command;
  return parsed;
}

}  // namespace

ParsedCommandLine parseCommandLine(const ToolSpec& tool, const std::vector<std::string>& arguments) {
  if (!hasCommands(tool)) {
    // A tool without commands still has one entry in its table, which describes its options and
    // operands. As with help, --version counts only before "--".
    const auto optionsEnd = std::find(arguments.begin(), arguments.end(), "--");
    if (std::find(arguments.begin(), optionsEnd, "--version") != optionsEnd) return versionAsked();
    return parseCommandOf(tool, tool.commands.front(), arguments);
  }
  const std::string nameThem = ": name one of " + commandNames(tool);
  if (arguments.empty()) return wrongLine("no command" + nameThem);
  const std::string& first = arguments.front();
  // Help and version are tested before the check for a leading dash, which would otherwise report
  // them as unknown options.
  if (isHelp(first)) return helpFor(nullptr);
  if (first == "--version") return versionAsked();
  // A lone "-" is not treated as an option and goes on to the search for a command.
  if (first.starts_with('-') && first != "-")
    return wrongLine(unknownOption(first) + ": name a command first, one of " + commandNames(tool));
  const CommandSpec* command = findCommand(tool, first);
  if (command == nullptr) return wrongLine("unknown command " + quotedText(first) + nameThem);
  // The command's name is dropped, so the command's parser sees only its own arguments.
  return parseCommandOf(tool, *command, {arguments.begin() + 1, arguments.end()});
}

}  // namespace varlune
