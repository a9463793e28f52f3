/*
 * Reads the arguments of the tool into a CldfCommandLine and holds the usage texts. The first
 * argument must be a subcommand or a request for help or the version; after it, options and
 * operands may be mixed. Options are checked against the subcommand and applied as they come,
 * while operands are collected and placed at the end, when their number is known. The first fault
 * from the left ends the reading with its reason, and the line may then be partly filled.
 */
#include "tools/cldf/command_line.h"

#include "tools/common/option_values.h"
#include "tools/common/refusal.h"

namespace varlune {

namespace {

// The usage texts are string literals seen through string_view, so they last as long as the
// program and cldfUsage can return them without a copy.
constexpr std::string_view toolUsage =
    "Usage: varlune-cldf COMMAND [OPTIONS] ...\n"
    "Reads a CLDF Wordlist dataset and writes word lists for varlune.\n"
    "\n"
    "Commands:\n"
    "  languages DATASET   the dataset's languages as a table\n"
    "  lists DATASET LANGUAGE1 LANGUAGE2\n"
    "                      the two languages' word lists, and their cognate table\n"
    "  matrix DATASET      the distance matrix of every two languages, for tree\n"
    "                      and network programs (PHYLIP, NEXUS or TSV)\n"
    "\n"
    "DATASET is a metadata file (*-metadata.json), the folder that holds it, or a\n"
    "folder with forms.csv (and perhaps languages.csv, parameters.csv, cognates.csv).\n"
    "\n"
    "  --help       this text; `varlune-cldf COMMAND --help` tells of a command\n"
    "  --version    the version\n"
    "\n"
    "Exit status: 0 done, 1 bad data or a file that cannot be written, 2 a wrong\n"
    "command line.\n";

constexpr std::string_view languagesUsage =
    "Usage: varlune-cldf languages DATASET [--output FILE]\n"
    "Writes the dataset's languages as TSV with a header: id, name, glottocode,\n"
    "forms (rows with a Form) and concepts (concepts with a Form).\n"
    "\n"
    "  --output FILE   write the table to FILE instead of standard output\n"
    "  --help          this text\n";

constexpr std::string_view listsUsage =
    "Usage: varlune-cldf lists DATASET LANGUAGE1 LANGUAGE2 [OPTIONS]\n"
    "Writes DIR/LANGUAGE1.txt and DIR/LANGUAGE2.txt (named by language ID), one\n"
    "word per meaning in the same order, and with cognate sets in the dataset\n"
    "DIR/LANGUAGE1-LANGUAGE2.cognates.tsv. A language is named by its ID, its\n"
    "Glottocode or its name, in any case. Of several forms for a concept the\n"
    "first with text is the word; the others are reported as synonyms skipped.\n"
    "\n"
    "  --form form|segments|value   the column the words come from (form);\n"
    "                  segments are joined, \"+\" dropped, of \"a/b\" the sound b\n"
    "  --concepts shared|all        shared (the default): the concepts both\n"
    "                  languages have a word for; all: those either has, with an\n"
    "                  empty line where a language lacks it\n"
    "  --out DIR       the folder to write to (the current one); made if missing\n"
    "  --help          this text\n";

// Names must match exactly, in lower case. An unknown name leaves `subcommand` as it was.
bool parseSubcommand(std::string_view name, CldfSubcommand& subcommand) {
  if (name == "languages") subcommand = CldfSubcommand::languages;
  else if (name == "lists") subcommand = CldfSubcommand::lists;
  else return false;
  return true;
}

// Says which options belong to the subcommand, so --form after languages is refused as unknown.
// Each name accepted here needs a branch in applyOption, which passes over a name it does not know
// without a word.
bool takesValue(CldfSubcommand subcommand, std::string_view name) {
  if (subcommand == CldfSubcommand::languages) return name == "--output";
  if (subcommand == CldfSubcommand::lists) {
    return name == "--form" || name == "--concepts" || name == "--out";
  }
  return false;
}

// Stores one option's value, checking those that have a fixed choice. An option given twice keeps
// its last value, because each call overwrites the field.
bool applyOption(const std::string& name, const std::string& value, CldfCommandLine& line,
                 std::string* err) {
  // An empty value is refused for every option here, so an empty outputFile can go on meaning
  // standard output.
  if (value.empty()) return refuse(err, "option " + name + " needs a value");
  if (name == "--output") {
    line.outputFile = value;
  } else if (name == "--out") {
    line.outputFolder = value;
  } else if (name == "--form") {
    if (!parseFormColumn(value, line.column)) {
      return refuse(err, "--form takes form, segments or value, not \"" + value + "\"");
    }
  } else if (name == "--concepts") {
    if (value == "shared") line.concepts = ConceptSelection::shared;
    else if (value == "all") line.concepts = ConceptSelection::all;
    else return refuse(err, "--concepts takes shared or all, not \"" + value + "\"");
  }
  return true;
}

// Too few operands are refused with what the subcommand needs, and too many by naming the first
// one in excess: for languages, which takes one, that is operands[1].
bool placeOperands(const std::vector<std::string>& operands, CldfCommandLine& line,
                   std::string* err) {
  const std::size_t wanted = line.subcommand == CldfSubcommand::lists ? 3 : 1;
  if (operands.size() < wanted) {
    return refuse(err, line.subcommand == CldfSubcommand::lists
                         ? "lists needs a dataset and two languages"
                         : "languages needs a dataset");
  }
  if (operands.size() > wanted) return refuse(err, "unexpected argument \"" + operands[wanted] + "\"");
  line.dataset = operands[0];
  // Only lists takes three operands; for languages the two language fields stay empty.
  if (wanted == 3) {
    line.firstLanguage = operands[1];
    line.secondLanguage = operands[2];
  }
  return true;
}

}  // namespace

bool parseCldfCommandLine(const std::vector<std::string>& arguments, CldfCommandLine& line,
                          std::string* err) {
  // Reset first, so that fields without an option hold their defaults whatever the caller passed
  // in.
  line = CldfCommandLine{};
  std::size_t next = 0;
  if (arguments.empty()) return refuse(err, "no command: name languages or lists");
  // As the first argument these ask about the tool itself. The subcommand stays none, for which
  // cldfUsage gives the general text, and whatever follows is not looked at.
  if (arguments[0] == "--help" || arguments[0] == "-h") {
    line.help = true;
    return true;
  }
  if (arguments[0] == "--version") {
    line.version = true;
    return true;
  }
  if (!parseSubcommand(arguments[0], line.subcommand)) {
    return refuse(err, "unknown command \"" + arguments[0] + "\": name languages or lists");
  }
  // Steps past the subcommand, so the loop starts at its first option or operand.
  ++next;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (; next < arguments.size(); ++next) {
    const std::string& argument = arguments[next];
    // A lone "-" and an empty argument are operands, being shorter than two characters. After "--"
    // everything is an operand: "lists data -- -a b" gives data, -a and b.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // Returns at once, before the operands are counted, so "lists --help" works without a dataset.
    // The subcommand is already set, which selects its own usage text. A wrong option further left
    // is still refused first.
    if (argument == "--help" || argument == "-h") {
      line.help = true;
      return true;
    }
    const std::string name = optionName(argument);
    // The name is checked before the value is fetched, so an unknown option is reported as unknown
    // and not as lacking a value.
    if (!takesValue(line.subcommand, name)) return refuse(err, "unknown option " + argument);
    std::string value;
    if (!optionValue(arguments, next, value))
      return refuse(err, "option " + name + " needs a value");
    if (!applyOption(name, value, line, err)) return false;
  }
  // Operands can be counted only now, since options may stand between or after them.
  return placeOperands(operands, line, err);
}

std::string_view cldfUsage(CldfSubcommand subcommand) {
  switch (subcommand) {
    case CldfSubcommand::languages: return languagesUsage;
    case CldfSubcommand::lists: return listsUsage;
    case CldfSubcommand::none: return toolUsage;
  }
  // Reached only by a value outside the enumerators, as each of them returns above.
  return toolUsage;
}

}  // namespace varlune
