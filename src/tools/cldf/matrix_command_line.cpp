#include "tools/cldf/matrix_command_line.h"

#include <filesystem>

#include "tools/cldf/dataset_command.h"
#include "tools/common/model_options.h"
#include "tools/common/refusal.h"
#include "tools/common/shared_options.h"

namespace varlune {

namespace {

MatrixFormat formatNamed(const std::string& value) {
  if (value == "phylip-strict") return MatrixFormat::phylipStrict;
  if (value == "nexus") return MatrixFormat::nexus;
  if (value == "square") return MatrixFormat::square;
  if (value == "pairs" || value == "tsv") return MatrixFormat::pairs;
  return MatrixFormat::phylip;
}

}  // namespace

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
      .operands = {datasetOperand()},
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
           modelOption("spec"),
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
           outputOption("the matrix"),
           quietOption()},
  };
}

bool matrixLineOf(const CommandLine& line, MatrixCommandLine& matrix, std::string* err) {
  matrix = MatrixCommandLine{};
  matrix.dataset = line.operands.at(0);
  if (!languageNamesOf(line, matrix.languages, err)) return false;
  // Without --form the column is chosen once the dataset is read.
  if (optionGiven(line, "form")) matrix.column = formColumnOf(line);
  ModelSettings model;
  if (!modelSettingsOf(line, optionText(line, "model"), model, err)) return false;
  matrix.settings.passNumber = model.passNumber;
  matrix.settings.minimumMatch = model.minimumMatch;
  matrix.settings.model = model.model;
  matrix.settings.permutations = model.permutations;
  matrix.settings.seed = model.seed;
  matrix.settings.alpha = model.alpha;
  matrix.formatGiven = optionGiven(line, "format");
  if (matrix.formatGiven) matrix.format = formatNamed(optionText(line, "format"));
  matrix.expert = optionGiven(line, "expert");
  matrix.labels = labelKindOf(line);
  if (optionGiven(line, "threads")) matrix.threads = optionNumber(line, "threads");
  matrix.outputFile = optionText(line, "output");
  return true;
}

bool toStandardOutput(const MatrixCommandLine& line) {
  return line.outputFile.empty() || line.outputFile == "-";
}

MatrixFormat chosenFormat(const MatrixCommandLine& line) {
  if (line.formatGiven) return line.format;
  const std::string extension = extensionOf(line.outputFile);
  if (extension == ".nex" || extension == ".nexus" || extension == ".nxs")
    return MatrixFormat::nexus;
  if (extension == ".tsv") return MatrixFormat::pairs;
  return MatrixFormat::phylip;
}

std::string namesFileName(const std::string& file) { return file + ".names.tsv"; }

std::string expertFileName(const std::string& file) {
  const std::filesystem::path path(file);
  std::filesystem::path name = path.stem();
  name += ".expert";
  name += path.extension();
  return (path.parent_path() / name).string();
}

}  // namespace varlune
