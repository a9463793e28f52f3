/*
 * Describes the options of the matrix command and turns a line read with them into one
 * MatrixCommandLine record. matrixLineOf takes the values in order, stops at the first reason to
 * refuse, and leaves the check of which options go together to the end, when the record is filled.
 * The output format is settled later, by chosenFormat, because without --format it depends on the
 * output file's name. The file name helpers only build strings and touch no file.
 */
#include "tools/cldf/matrix_command_line.h"

#include <filesystem>

#include "tools/cldf/dataset_command.h"
#include "tools/common/model_options.h"
#include "tools/common/refusal.h"
#include "tools/common/shared_options.h"

namespace varlune {

namespace {

// Falls through to PHYLIP for any value not tested, which is right only while the option table
// admits just the six values listed in matrixCommandSpec. A value added there needs a line here
// too.
MatrixFormat formatNamed(const std::string& value) {
  if (value == "phylip-strict") return MatrixFormat::phylipStrict;
  if (value == "nexus") return MatrixFormat::nexus;
  if (value == "square") return MatrixFormat::square;
  if (value == "pairs" || value == "tsv") return MatrixFormat::pairs;
  return MatrixFormat::phylip;
}

}  // namespace

// The operand repeats for the sake of --merge alone, which takes several part files; matrixLineOf
// refuses a second operand without it. The option names here, less their dashes, are the keys by
// which the functions below look values up, so a renamed option must be renamed there as well.
CommandSpec matrixCommandSpec() {
  return {
      .name = "matrix",
      .summary = "the distance matrix of every two languages, for tree and network programs",
      .description =
          "Compares every two languages of the dataset over the meanings both have a word for, "
          "as varlune compares the two lists `lists` writes for them, and writes the distance "
          "matrix: 1 - (word pairs judged related) / (shared meanings), the verdicts of the "
          "model chosen with --model. Two languages that share no meaning get no distance. "
          "With a calibrated model (calibrated, sounds) the TSV gives each language pair the "
          "p of Kessler's permutation test in a column p_value.",
      .operands = {{.name = "DATASET",
                    .kind = ValueKind::inputFile,
                    .help = "the dataset: its metadata file, its folder, or a folder with "
                            "forms.csv; with --merge, the part files to join instead",
                    .repeats = true}},
      .operandsMissing = "matrix needs a dataset",
      .options =
          {languagesOption(),
           wordColumnOption(),
           {.names = "--pass",
            .kind = ValueKind::wholeNumber,
            .valueName = "N",
            .lowest = 1,
            .highest = 2,
            .defaultValue = "2",
            .help = "the pass whose verdicts count"},
           minimumMatchOption("in the second pass and the verdicts"),
           modelOption("program"),
           permutationsOption(),
           seedOption(),
           alphaOption(),
           formatOption({"phylip", "phylip-strict", "nexus", "square", "pairs", "tsv"},
                        "phylip: each label padded to 10 characters or more and a space, which "
                        "PHYLIP's own programs read when the labels fit in 10 and other readers "
                        "always; phylip-strict: the classic layout, every label cut to 10 and "
                        "kept apart, their full names in FILE.names.tsv; nexus: a TAXA and a "
                        "DISTANCES block; square: a square table with a header of labels; pairs "
                        "(or tsv): one row per language pair with its counts. Without it, from "
                        "the extension of FILE (.nex, .nexus, .nxs: nexus; .tsv: pairs), else "
                        "phylip"),
           labelsOption(),
           {.names = "--expert",
            .help = "also the experts' matrix from the cognate sets, in FILE with .expert before "
                    "its extension (pairs: extra columns), and the Pearson correlation of the "
                    "two"},
           threadsOption("the language pairs"),
           {.names = "--part",
            .kind = ValueKind::text,
            .valueName = "I/N",
            .help = "compute only share I of N of the language pairs (1 <= I <= N), balanced by "
                    "pairs, and write it as a part file, for a matrix computed on several "
                    "machines; --merge joins the parts"},
           {.names = "--merge",
            .help = "join the part files given in place of the dataset (every share of one run) "
                    "into the matrix one whole run writes, in the --format, --labels and "
                    "--output given"},
           outputOption("the matrix"),
           quietOption()},
  };
}

// "I/N" with 1 <= I <= N.
bool partOf(const std::string& value, int& share, int& shares) {
  // Splits at the first slash: "3/8" gives 3 and 8, while "3/8/2" leaves "8/2" as the second
  // number, which fails on its slash.
  const std::size_t slash = value.find('/');
  if (slash == std::string::npos) return false;
  const std::string first = value.substr(0, slash);
  const std::string second = value.substr(slash + 1);
  auto number = [](const std::string& text, int& into) {
    // Digits only, so a sign or a blank fails, and six of them at most, so std::stoi never meets a
    // number too large for it and cannot throw.
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
      return false;
    into = std::stoi(text);
    return true;
  };
  // The outputs may be written even when the result is false, so they count only after true. "4/4"
  // is the last share; "0/4" and "5/4" fail.
  return number(first, share) && number(second, shares) && share >= 1 && share <= shares;
}

// With --merge, the options the parts already hold; with --part, those
// that only the merge uses.
bool checkPartOptions(const CommandLine& line, const MatrixCommandLine& matrix, std::string* err) {
  // Parts are filled only under --merge, so a list that is not empty stands for the option. "part"
  // among the keys is what keeps --part and --merge apart.
  if (!matrix.parts.empty()) {
    for (const char* key : {"languages", "form", "pass", "minimum-match", "model",
                            "permutations", "seed", "alpha", "part"})
      if (optionGiven(line, key))
        return refuse(err, std::string("--merge takes --") + key +
                               " from the parts: leave it out");
  }
  // A --part that was read has at least 1 share, so 0 means it was not given. "1/1" counts as a
  // part too, although it covers every pair.
  if (matrix.shares > 0) {
    for (const char* key : {"format", "labels", "expert"})
      if (optionGiven(line, key))
        return refuse(err, std::string("--part writes a part file: give --") + key +
                               " to --merge");
  }
  return true;
}

bool matrixLineOf(const CommandLine& line, MatrixCommandLine& matrix, std::string* err) {
  // Back to the defaults first, so that a record used before keeps nothing of its earlier line.
  matrix = MatrixCommandLine{};
  if (optionGiven(line, "merge")) {
    matrix.parts = line.operands;
  } else if (line.operands.size() > 1) {
    return refuse(err, "unexpected argument " + quotedText(line.operands[1]));
  }
  // Needs at least one operand, since at() throws on an empty list. Under --merge this is the
  // first part file, which `parts` holds as well.
  matrix.dataset = line.operands.at(0);
  if (optionGiven(line, "part") &&
      !partOf(optionText(line, "part"), matrix.share, matrix.shares))
    return refuse(err, "--part needs I/N, two whole numbers with 1 <= I <= N, not " +
                           quotedText(optionText(line, "part")));
  if (!languageNamesOf(line, matrix.languages, err)) return false;
  // Without --form the column is chosen once the dataset is read.
  if (optionGiven(line, "form")) matrix.column = formColumnOf(line);
  ModelSettings model;
  // The model options are read and checked together in a ModelSettings, then copied field by
  // field. A new model setting reaches the matrix only if it is copied here and again in the
  // modelSettingsOf of matrix_pair.cpp.
  if (!modelSettingsOf(line, optionText(line, "model"), model, err)) return false;
  matrix.settings.passNumber = model.passNumber;
  matrix.settings.minimumMatch = model.minimumMatch;
  matrix.settings.model = model.model;
  matrix.settings.permutations = model.permutations;
  matrix.settings.seed = model.seed;
  matrix.settings.alpha = model.alpha;
  matrix.formatGiven = optionGiven(line, "format");
  // Without --format the field keeps its default, which says nothing of the format to write: ask
  // chosenFormat.
  if (matrix.formatGiven) matrix.format = formatNamed(optionText(line, "format"));
  matrix.expert = optionGiven(line, "expert");
  matrix.labels = labelKindOf(line);
  if (optionGiven(line, "threads")) matrix.threads = optionNumber(line, "threads");
  matrix.outputFile = optionText(line, "output");
  // Last, because it reads `parts` and `shares`, which are set above.
  return checkPartOptions(line, matrix, err);
}

bool toStandardOutput(const MatrixCommandLine& line) {
  return line.outputFile.empty() || line.outputFile == "-";
}

MatrixFormat chosenFormat(const MatrixCommandLine& line) {
  // The option wins over the extension: --format square with "a.nex" writes a square table into
  // that file.
  if (line.formatGiven) return line.format;
  const std::string extension = extensionOf(line.outputFile);
  if (extension == ".nex" || extension == ".nexus" || extension == ".nxs")
    return MatrixFormat::nexus;
  if (extension == ".tsv") return MatrixFormat::pairs;
  return MatrixFormat::phylip;
}

// Appended after the whole name, extension included: "a.phy" gives "a.phy.names.tsv", whereas
// expertFileName keeps the extension last.
std::string namesFileName(const std::string& file) { return file + ".names.tsv"; }

std::string expertFileName(const std::string& file) {
  const std::filesystem::path path(file);
  // stem() takes off the last extension only and drops the folder, which is put back at the end:
  // "out/ainu.v2.nex" becomes "out/ainu.v2.expert.nex".
  std::filesystem::path name = path.stem();
  name += ".expert";
  name += path.extension();
  return (path.parent_path() / name).string();
}

}  // namespace varlune
