/*
 * Describes the command line of varlune-report as a table and turns a parsed line into the
 * settings of a run. reportToolSpec wraps the single command that reportCommandSpec builds, with
 * its help texts, operands and options. After parsing, reportOptionsOf looks the values up by
 * option name without the dashes, and reportModelOf does the model's settings separately, since
 * those can fail with a message.
 */
#include "tools/report/command_line.h"

#include "tools/common/model_options.h"
#include "tools/common/shared_options.h"
#include "tools/common/version.h"

namespace varlune {

namespace {

// The names match those offered by formatOption in the table. tsv is the fallback, so a format
// added there but not here would silently come out as tsv.
ReportFormat formatNamed(const std::string& name) {
  if (name == "edictor") return ReportFormat::edictor;
  if (name == "html") return ReportFormat::html;
  return ReportFormat::tsv;
}

// "page.htm" gives html; "page.txt", or a name without an extension, gives tsv. The edictor format
// is never chosen this way and has to be asked for with --format.
ReportFormat formatOfFile(const std::string& file) {
  const std::string extension = extensionOf(file);
  return extension == ".html" || extension == ".htm" ? ReportFormat::html : ReportFormat::tsv;
}

CommandSpec reportCommandSpec() {
  // Sets no name, as the tool has a single command; the manuals' option lists then go by the
  // tool's name. The summary is left empty here and filled in by reportToolSpec. Options written
  // out in place are read back in reportOptionsOf by the same word, "--table" as "table", so a
  // renamed option must change in both. The members set must follow their order of declaration, as
  // C++ requires of designated initializers.
  return {
      .summary = "",
      .description =
          "Compares two word lists as the interactive program does (both passes, under the "
          "minimum match) and writes what it finds for every word pair. A list is labelled by "
          "its file's name without the extension (for the lists of varlune-cldf, the "
          "language's ID), or with --labels name by its title. With --model other than program, "
          "the model's verdict on every pair (and under a calibrated model its p, and the two "
          "lists' p by Kessler's permutation test) goes beside the program's own.",
      .operands = {{.name = "LIST1", .kind = ValueKind::inputFile, .help = "the first word list"},
                   {.name = "LIST2", .kind = ValueKind::inputFile, .help = "the second word list"}},
      .operandsMissing = "two word-list files are needed",
      .options =
          {minimumMatchOption("in the second pass and every alignment"),
           formatOption({"tsv", "edictor", "html"},
                        "tsv: one row per pair and pass: words, relatedness, verdict, sureness and "
                        "the alignment; edictor: a wordlist for EDICTOR and LingPy, with the "
                        "cognate sets and alignments of the second pass; html: a page that any "
                        "browser opens, with the summary, letter-score heatmaps, histograms and "
                        "every pair's alignment. Without it, from the extension of FILE (.html, "
                        ".htm: html), else tsv"),
           outputOption("the report"),
           {.names = "--cognates",
            .kind = ValueKind::inputFile,
            .valueName = "FILE",
            .help = "the experts' judgements of these lists (the cognates.tsv of varlune-cldf "
                    "lists, checked pair by pair against the lists): adds precision, recall, F1 "
                    "and ROC AUC per pass, and the experts' view to the HTML page"},
           {.names = "--table",
            .kind = ValueKind::outputFile,
            .valueName = "FILE",
            .help = "also write both passes' correspondence tables to FILE as TSV"},
           {.names = "--summary",
            .kind = ValueKind::outputFile,
            .valueName = "FILE",
            .help = "also write what the run was to FILE as JSON: the lists, the minimum match, "
                    "the verdicts of each pass and their agreement with the experts"},
           labelsOption(),
           threadsOption("the word pairs"),
           modelOption("program"),
           passOption(),
           permutationsOption(),
           seedOption(),
           alphaOption(),
           quietOption()},
  };
}

}  // namespace

ToolSpec reportToolSpec() {
  ToolSpec tool{
      .name = "varlune-report",
      .version = toolsVersion,
      .summary = "Writes what varlune finds for two word lists, for keeping and for the field's "
                 "tools.",
      .description = "",
      .exitStatus = "0 done; the program's error number when a list cannot be read (2 not "
                    "found, 106 a count that is no number, ...); 1 for a bad --cognates file or "
                    "an output that cannot be written; 2 for a wrong command line.",
      .commands = {reportCommandSpec()},
  };
  // Copied so that the tool and its one command show the same sentence, with a single place to
  // edit it.
  tool.commands.front().summary = tool.summary;
  return tool;
}

// Expects a line already parsed against reportToolSpec, with both operands present; with fewer
// than two, at() throws std::out_of_range.
ReportOptions reportOptionsOf(const CommandLine& line) {
  ReportOptions options;
  options.firstFile = line.operands.at(0);
  options.secondFile = line.operands.at(1);
  options.minimumMatch = optionNumber(line, "minimum-match");
  // Must be set before the format, which is worked out from this name when --format is absent.
  options.outputFile = outputName(line);
  // A given --format beats the extension: --format tsv with the output page.html still writes TSV.
  options.format = optionGiven(line, "format") ? formatNamed(optionText(line, "format"))
                                               : formatOfFile(options.outputFile);
  options.cognatesFile = optionText(line, "cognates");
  options.tableFile = optionText(line, "table");
  options.summaryFile = optionText(line, "summary");
  options.labels = labelKindOf(line);
  // Without the option, threads keeps the default that ReportOptions gives it.
  if (optionGiven(line, "threads")) options.threads = optionNumber(line, "threads");
  return options;
}

// On false the settings should not be used, and the caller has err to show. The model's name is
// looked up here; modelSettingsOf gets the whole line as well, for the options that go with it.
bool reportModelOf(const CommandLine& line, ModelSettings& model, std::string* err) {
  return modelSettingsOf(line, optionText(line, "model"), model, err);
}

}  // namespace varlune
