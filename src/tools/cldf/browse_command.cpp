/*
 * Describes the browse command and carries it out. A run reads the dataset, settles the word
 * column, finds both languages, pairs their words and hands the prepared run to the terminal
 * program. Each step needs the results of those before it, and a failing one ends the command
 * before the terminal starts. Language names that cannot be used count as a wrong command line,
 * trouble with the data as bad data.
 */
#include "tools/cldf/browse_command.h"

#include "comparison/language_pair.h"
#include "flow/terminal_run.h"
#include "tools/cldf/dataset_command.h"
#include "tools/common/exit_status.h"

namespace varlune {

namespace {

int wrongLine(ToolRun& run, const std::string& reason) {
  say(run, reason + " (see varlune-cldf browse --help)");
  return exitWrongCommandLine;
}

OperandSpec languageOperand(const std::string& name) {
  return {.name = name,
          .kind = ValueKind::text,
          .help = "a language of the dataset: its ID, its Glottocode or its name"};
}

}  // namespace

// The order of the operands matters: runBrowseCommand reads them by position, 0 for the dataset, 1
// and 2 for the languages.
CommandSpec browseCommandSpec() {
  return {
      .name = "browse",
      .summary = "the interactive program on two languages of the dataset",
      .description =
          "Starts varlune on the word pairs of the two languages: the meanings both have a "
          "word for, in the dataset's order, the first word of each, as `lists` writes them. "
          "With the dataset's segments (the default where it has them) each segment is one "
          "letter, as \"tʃ\" or \"pʰ\"; a letter wider than one column widens its grid column "
          "and its place in the alignment, so that the grid stays aligned. Everything else is "
          "the program as with two list files: the first pass, the pair browser and its keys, "
          "the second pass on O.",
      .operands = {datasetOperand(), languageOperand("LANGUAGE1"), languageOperand("LANGUAGE2")},
      .operandsMissing = "browse needs a dataset and two languages",
      .options = {wordColumnOption()},
  };
}

int runBrowseCommand(const CommandLine& line, ToolRun& run) {
  Dataset dataset;
  if (!readCommandDataset(line.operands.at(0), run, dataset)) return exitBadData;
  FormColumn column = FormColumn::form;
  if (!chooseWordColumn(line, dataset, run, column)) return exitBadData;
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  std::string reason;
  // The second name is looked up after the first is found, so the reason belongs to the first name
  // that failed.
  if (!findLanguage(dataset, line.operands.at(1), first, &reason) ||
      !findLanguage(dataset, line.operands.at(2), second, &reason))
    return wrongLine(run, reason);
  // Comparing indexes, not the typed names, also catches one language given once by its ID and
  // once by its Glottocode.
  if (first == second)
    return wrongLine(run, "both languages are " + dataset.languages[first].id +
                              ": name two different languages");
  nowBuilding(run, "choosing the words of the languages");
  const ComparedLanguage one = comparedLanguageOf(dataset, first, column);
  const ComparedLanguage two = comparedLanguageOf(dataset, second, column);
  const LanguagePairWords words = languagePairWords(dataset, one, two);
  if (words.concepts.empty()) {
    say(run, dataset.languages[first].id + " and " + dataset.languages[second].id +
                 " have no concept with a " + std::string(formColumnName(column)) + " in both");
    return exitBadData;
  }
  Run program;
  Stop stop;
  // This fills program.prepared, which must be done before the start as a preparedRun below; on
  // failure the stop's place serves as the reason shown.
  if (!prepareLanguagePairRun(dataset, one, two, words, program.prepared, stop)) {
    say(run, dataset.languages[first].id + " and " + dataset.languages[second].id +
                 " cannot be compared: " + stop.place);
    return exitBadData;
  }
  return runInTerminal(program, ProgramStart::preparedRun, run.toolName);
}

}  // namespace varlune
