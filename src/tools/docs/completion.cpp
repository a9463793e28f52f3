/*
 * Puts together a bash script as text, from a tool's option table. bashCompletion writes the part
 * that finds the word being typed and the option before it, then a commandCase for each command,
 * or for the only one when the tool has no named commands. commandCase in turn takes from
 * valueCompletion the shell code that fills COMPREPLY.
 */
#include "tools/docs/completion.h"

#include "tools/common/command_help.h"

namespace varlune {

namespace {

// "varlune-cldf" gives "_varlune_cldf".
std::string functionName(const ToolSpec& tool) {
  std::string name = "_" + tool.name;
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// What completes a value of the kind: the choices, files, folders or nothing.
std::string valueCompletion(ValueKind kind, const std::vector<std::string>& choices) {
  switch (kind) {
    case ValueKind::choice:
      // The choices stand in single quotes as they are and compgen parts them at blanks, so each
      // must be one plain word.
      return "COMPREPLY=($(compgen -W '" + joined(choices) + "' -- \"$cur\"))";
    case ValueKind::inputFile:
    case ValueKind::outputFile:
      // "filenames" has bash treat the results as file names, marking folders with a slash; if
      // compopt fails, the names are still offered.
      return "compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- \"$cur\"))";
    case ValueKind::folder:
      return "compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- \"$cur\"))";
    default:
      return "COMPREPLY=()";
  }
}

// The case of one command: the value of the option before the word, else
// its options, else its operands.
std::string commandCase(const ToolSpec& tool, const CommandSpec& command) {
  std::string text;
  std::vector<std::string> names;
  text += "      case $option in\n";
  for (const OptionSpec& option : shownOptions(tool, command)) {
    for (const std::string& name : optionNames(option)) names.push_back(name);
    // A flag is offered by name, hence the push above, but takes no value and so needs no case.
    if (option.kind == ValueKind::flag) continue;
    std::string patterns;
    for (const std::string& name : optionNames(option)) patterns += (patterns.empty() ? "" : "|") + name;
    // The return in the script keeps the code after the case from replacing these results. The
    // names "-o" and "--output" make the pattern "-o|--output".
    text += "        " + patterns + ") " + valueCompletion(option.kind, option.choices) +
            "; return ;;\n";
  }
  text += "      esac\n";
  text += "      if [[ $cur == -* ]]; then\n";
  text += "        COMPREPLY=($(compgen -W '" + joined(names) + "' -- \"$cur\"))\n";
  text += "      else\n";
  // Only the first operand decides whether files are offered.
  const bool filesWanted = !command.operands.empty() &&
                           command.operands.front().kind == ValueKind::inputFile;
  text += "        " + std::string(filesWanted ? valueCompletion(ValueKind::inputFile, {})
                                               : "COMPREPLY=()") +
          "\n";
  text += "      fi\n";
  return text;
}

}  // namespace

std::string bashCompletion(const ToolSpec& tool) {
  const std::string function = functionName(tool);
  // For "--format=ne" bash gives the words "--format", "=" and "ne", so the option is two words
  // back. Right after the "=" the word itself is "=", and is emptied so that every choice matches.
  std::string script =
      "# bash completion for " + tool.name +
      ", made from its option table (varlune-docs completion)\n" + function + "() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} option=${COMP_WORDS[COMP_CWORD-1]}\n"
      "  # \"--name=value\": bash parts the word at \"=\".\n"
      "  if [[ $cur == = ]]; then\n"
      "    cur=\n"
      "  elif [[ $option == = ]]; then\n"
      "    option=${COMP_WORDS[COMP_CWORD-2]}\n"
      "  fi\n";
  if (hasCommands(tool)) {
    std::vector<std::string> commands;
    for (const CommandSpec& command : tool.commands) commands.push_back(command.name);
    // The script takes the first word without a leading dash as the command. The loop stops before
    // the word being typed, so a command still being typed falls into the empty case, which offers
    // the commands.
    script +=
        "  local command= i\n"
        "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "    case ${COMP_WORDS[i]} in\n"
        "      -*) ;;\n"
        "      *) command=${COMP_WORDS[i]}; break ;;\n"
        "    esac\n"
        "  done\n"
        "  case $command in\n"
        "    '')\n"
        "      COMPREPLY=($(compgen -W '" + joined(commands) + " --help --version' -- \"$cur\"))\n"
        "      ;;\n";
    for (const CommandSpec& command : tool.commands)
      script += "    " + command.name + ")\n" + commandCase(tool, command) + "      ;;\n";
    script += "  esac\n";
  } else {
    script += "  {\n" + commandCase(tool, tool.commands.front()) + "  }\n";
  }
  return script + "}\ncomplete -F " + function + " " + tool.name + "\n";
}

}  // namespace varlune
