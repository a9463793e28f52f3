#include "tools/cldf/matrix_command_line.h"

#include <filesystem>

#include "browser/browser.h"
#include "tools/common/option_values.h"
#include "tools/common/refusal.h"

namespace varlune {

namespace {

constexpr std::string_view usage =
    "Usage: varlune-cldf matrix DATASET [OPTIONS]\n"
    "Compares every two languages of the dataset over the meanings both have a\n"
    "word for, as varlune compares the two lists `lists` writes for them, and\n"
    "writes the distance matrix: 1 - (word pairs judged related) / (shared\n"
    "meanings). Two languages that share no meaning get no distance.\n"
    "\n"
    "  --languages ID,ID,...        only these languages (ID, Glottocode or name)\n"
    "  --form form|segments|value   the column the words come from (form)\n"
    "  --pass 1|2                   the pass whose verdicts count (2)\n"
    "  --minimum-match N            0 to 80, for the second pass and the\n"
    "                               verdicts (50)\n"
    "  --format phylip|nexus|tsv    the matrix format; without it, from the\n"
    "                               extension of FILE (.nex, .tsv), else phylip\n"
    "  --expert                     also the experts' matrix from the cognate\n"
    "                               sets, in FILE with .expert before its\n"
    "                               extension (TSV: extra columns), and the\n"
    "                               Pearson correlation of the two on stderr\n"
    "  --threads N                  threads to compare on (one per core)\n"
    "  --output FILE                write to FILE instead of standard output\n"
    "  --help                       this text\n";

bool parseFormat(const std::string& value, MatrixFormat& format) {
  if (value == "phylip") format = MatrixFormat::phylip;
  else if (value == "nexus") format = MatrixFormat::nexus;
  else if (value == "tsv") format = MatrixFormat::tsv;
  else return false;
  return true;
}

bool splitLanguages(const std::string& value, std::vector<std::string>& languages,
                    std::string* err) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = value.find(',', start);
    const std::string item = value.substr(start, comma - start);
    if (item.empty()) return refuse(err, "--languages holds an empty name: \"" + value + "\"");
    languages.push_back(item);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

bool applyOption(const std::string& name, const std::string& value, MatrixCommandLine& line,
                 std::string* err) {
  if (value.empty()) return refuse(err, "option " + name + " needs a value");
  if (name == "--languages") return splitLanguages(value, line.languages, err);
  if (name == "--form") {
    if (parseFormColumn(value, line.column)) return true;
    return refuse(err, "--form takes form, segments or value, not \"" + value + "\"");
  }
  if (name == "--pass") return wholeNumberOption(name, value, 1, 2, line.settings.passNumber, err);
  if (name == "--minimum-match")
    return wholeNumberOption(name, value, 0, largestMinimumMatch, line.settings.minimumMatch,
                             err);
  if (name == "--threads")
    return wholeNumberOption(name, value, 1, largestThreadCount, line.threads, err);
  if (name == "--format") {
    line.formatGiven = true;
    if (parseFormat(value, line.format)) return true;
    return refuse(err, "--format takes phylip, nexus or tsv, not \"" + value + "\"");
  }
  line.outputFile = value;  // --output
  return true;
}

bool takesValue(const std::string& name) {
  return name == "--languages" || name == "--form" || name == "--pass" ||
         name == "--minimum-match" || name == "--format" || name == "--threads" ||
         name == "--output";
}

}  // namespace

bool parseMatrixCommandLine(const std::vector<std::string>& arguments,
                            MatrixCommandLine& line, std::string* err) {
  line = MatrixCommandLine{};
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t next = 0; next < arguments.size(); ++next) {
    const std::string& argument = arguments[next];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      operands.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      line.help = true;
      return true;
    } else if (argument == "--expert") {
      line.expert = true;
    } else {
      const std::string name = optionName(argument);
      if (!takesValue(name)) return refuse(err, "unknown option " + argument);
      std::string value;
      if (!optionValue(arguments, next, value))
        return refuse(err, "option " + name + " needs a value");
      if (!applyOption(name, value, line, err)) return false;
    }
  }
  if (operands.empty()) return refuse(err, "matrix needs a dataset");
  if (operands.size() > 1) return refuse(err, "unexpected argument \"" + operands[1] + "\"");
  line.dataset = operands[0];
  return true;
}

MatrixFormat chosenFormat(const MatrixCommandLine& line) {
  if (line.formatGiven) return line.format;
  const std::string extension = std::filesystem::path(line.outputFile).extension().string();
  if (extension == ".nex" || extension == ".nexus" || extension == ".nxs")
    return MatrixFormat::nexus;
  if (extension == ".tsv") return MatrixFormat::tsv;
  return MatrixFormat::phylip;
}

std::string expertFileName(const std::string& file) {
  const std::filesystem::path path(file);
  std::filesystem::path name = path.stem();
  name += ".expert";
  name += path.extension();
  return (path.parent_path() / name).string();
}

std::string_view matrixUsage() { return usage; }

}  // namespace varlune
