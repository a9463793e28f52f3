#include "tools/report/command_line.h"

#include "browser/browser.h"
#include "tools/common/option_values.h"

namespace varlune {

const char* const reportVersion = "varlune-report 1.0";

namespace {

bool readFormat(const std::string& text, ReportFormat& format, std::string* err) {
  if (text == "tsv") format = ReportFormat::tsv;
  else if (text == "edictor") format = ReportFormat::edictor;
  else if (text == "html") format = ReportFormat::html;
  else {
    *err = "--format takes tsv, edictor or html, not \"" + text + "\"";
    return false;
  }
  return true;
}

bool takesValue(const std::string& name) {
  return name == "--minimum-match" || name == "--format" || name == "--output" ||
         name == "--cognates" || name == "--table";
}

bool applyOption(const std::string& name, const std::string& value, ReportOptions& options,
                 std::string* err) {
  if (name == "--minimum-match")
    return wholeNumberOption(name, value, 0, largestMinimumMatch, options.minimumMatch, err);
  if (name == "--format") return readFormat(value, options.format, err);
  std::string& target = name == "--output" ? options.outputFile
                        : name == "--cognates" ? options.cognatesFile
                                               : options.tableFile;
  if (value.empty()) {
    *err = name + " needs a file name";
    return false;
  }
  target = value;
  return true;
}

}  // namespace

bool parseReportCommandLine(const std::vector<std::string>& arguments,
                            ReportOptions& options, std::string* err) {
  std::vector<std::string> lists;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      lists.push_back(argument);
      continue;
    }
    if (argument == "--") { optionsEnded = true; continue; }
    if (argument == "--help" || argument == "-h") { options.showHelp = true; continue; }
    if (argument == "--version") { options.showVersion = true; continue; }
    std::string name = optionName(argument);
    if (name == "-o") name = "--output";
    if (!takesValue(name)) {
      *err = "unknown option \"" + argument + "\"";
      return false;
    }
    std::string value;
    if (!optionValue(arguments, i, value)) {
      *err = name + " needs a value";
      return false;
    }
    if (!applyOption(name, value, options, err)) return false;
  }
  if (options.showHelp || options.showVersion) return true;
  if (lists.size() != 2) {
    *err = lists.size() < 2 ? "two word-list files are needed"
                            : "only two word-list files can be compared, not " +
                                  std::to_string(lists.size());
    return false;
  }
  options.firstFile = lists[0];
  options.secondFile = lists[1];
  return true;
}

std::string reportUsage() {
  return "Usage: varlune-report LIST1 LIST2 [--minimum-match N] [--format tsv|edictor|html]\n"
         "                     [--output FILE] [--cognates FILE] [--table FILE]\n"
         "\n"
         "Compares two word lists as the interactive program does (both passes) and\n"
         "writes what it finds for every word pair.\n"
         "\n"
         "  --minimum-match N  the lowest score of a letter match, 0 to 80 (default 50)\n"
         "  --format tsv       one row per pair and pass: words, relatedness, verdict,\n"
         "                     sureness and the alignment (the default)\n"
         "  --format edictor   a wordlist for EDICTOR and LingPy: cognate sets and\n"
         "                     alignments of the second pass\n"
         "  --format html      a self-contained page: summary, letter-score heatmaps,\n"
         "                     histograms and every pair's alignment\n"
         "  --output FILE, -o FILE  write to FILE instead of standard output\n"
         "  --cognates FILE    the experts' judgements (the pair list of varlune-cldf):\n"
         "                     adds precision, recall, F1 and ROC AUC per pass\n"
         "  --table FILE       also write both passes' correspondence tables as TSV\n"
         "  --help, --version\n"
         "\n"
         "Exit status: 0 done; the program's error number when a list cannot be read\n"
         "(2 not found, 106 a count that is no number, ...); 1 for a bad --cognates\n"
         "file or an output that cannot be written; 2 for a wrong command line.\n";
}

}  // namespace varlune
