// The option tables of the tools: every command of a tool, its operands and
// its options written down once as data. The same table drives parsing
// (tools/common/command_parse.h), --help (command_help.h), the usage errors
// and the no- and unknown-command messages, the manuals' option lists and
// the bash completion (tools/docs), so that none of them can drift from it.
//
// A tool adds a command by adding a CommandSpec to its ToolSpec (and a
// branch that runs it); an option that several commands share is made by one
// function of tools/common/shared_options.h.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varlune {

// What an option takes, which also tells completion what to offer.
enum class ValueKind {
  flag,         // no value
  text,         // any text
  wholeNumber,  // from `lowest` to `highest`
  choice,       // one of `choices`
  inputFile,    // a file to read
  outputFile,   // a file to write; "-" for standard output
  folder,       // a folder
};

struct OptionSpec {
  // The names, short and long, as "-o,--output"; the first long name without
  // its dashes is the option's key ("output").
  std::string names{};
  ValueKind kind = ValueKind::flag;
  std::string valueName{};           // "FILE", "N"; choices show as a|b|c
  std::vector<std::string> choices{};// for ValueKind::choice
  int lowest = 0;                    // for ValueKind::wholeNumber
  int highest = 0;
  std::string defaultValue{};        // as text; empty: none
  std::string help{};                // sentences, wrapped where shown
};

struct OperandSpec {
  std::string name{};  // "DATASET"
  ValueKind kind = ValueKind::text;
  std::string help{};
};

struct CommandSpec {
  std::string name{};       // empty for a tool that has no commands
  std::string summary{};    // one line, for the tool's list of commands
  std::string description{};  // paragraphs parted by blank lines
  std::vector<OperandSpec> operands{};  // exactly these, in this order
  std::string operandsMissing{};  // "lists needs a dataset and two languages"
  std::vector<OptionSpec> options{};  // without --help, which every command has
};

struct ToolSpec {
  std::string name{};
  std::string version{};
  std::string summary{};
  std::string description{};
  std::string exitStatus{};  // what the exit statuses mean, a sentence
  std::vector<CommandSpec> commands{};  // one unnamed command when it has none
};

// The key of an option: the first long name without its dashes.
std::string optionKey(const OptionSpec& option);
// Its names one by one: "-o,--output" gives "-o" and "--output".
std::vector<std::string> optionNames(const OptionSpec& option);
// "FILE", or the choices as "a|b|c"; empty for a flag.
std::string shownValue(const OptionSpec& option);

// The command of that name, or null.
const CommandSpec* findCommand(const ToolSpec& tool, std::string_view name);
bool hasCommands(const ToolSpec& tool);
// "languages, lists and matrix".
std::string commandNames(const ToolSpec& tool);
// "varlune-cldf lists", or the tool's name for its unnamed command.
std::string commandTitle(const ToolSpec& tool, const CommandSpec& command);

// A command line read by the table: the command, its operands in order and
// the options given, by key (a flag's value is "1").
struct CommandLine {
  const CommandSpec* command = nullptr;
  std::vector<std::string> operands;
  std::vector<std::pair<std::string, std::string>> given;
};

bool optionGiven(const CommandLine& line, std::string_view key);
// The value given, or the table's default, or "".
std::string optionText(const CommandLine& line, std::string_view key);
// REQUIRES: a whole-number option that was given or has a default (the
// parser has checked the value).
int optionNumber(const CommandLine& line, std::string_view key);

}  // namespace varlune
