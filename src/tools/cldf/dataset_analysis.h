// What `cognates`, `tree` and `report` share: the options that say which
// languages and words are judged by which model, and the judging itself,
// every two languages on threads with the progress line on a terminal.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cldf/dataset.h"
#include "comparison/dataset_judgements.h"
#include "tools/common/command_table.h"
#include "tools/common/say.h"

namespace varlune {

struct AnalysisLine {
  std::string dataset;
  std::vector<std::string> languages;  // as named; empty: every language
  ModelSettings model;
  std::uint64_t seed = 1;  // of Infomap and of the bootstrap's draws
  int threads = 0;         // 0: one per core
};

// --languages, --form, the model's options (tools/common/model_options.h:
// --model, `defaultModel` without it, --pass, --minimum-match,
// --permutations, --alpha, --seed, its help saying what else it seeds) and
// --threads.
std::vector<OptionSpec> analysisOptions(ModelKind defaultModel, const std::string& seeds);

// False, with the reason, on a value the table cannot check (an empty
// language name, an alpha out of its range).
bool analysisLineOf(const CommandLine& line, AnalysisLine& analysis, std::string* err);

struct AnalysedDataset {
  DatasetTexts texts;
  Dataset dataset;
  FormColumn column = FormColumn::form;
  DatasetJudgements judgements;
};

// Reads the dataset, chooses the column (--form, or the segments where it
// has them) and the languages (at least `fewest`, else the refusal says what
// `needs` them: "a tree needs") and judges every two of them. Gives
// exitDone, or the exit status after saying why.
int analyseDataset(const CommandLine& commandLine, const AnalysisLine& line, std::size_t fewest,
                   const std::string& needs, const std::string& command, ToolRun& run,
                   AnalysedDataset& analysed);

// The threads to use: those asked for, or one per core.
int threadsOf(const AnalysisLine& line);

// A line the table let through but the command refuses: said with where to
// look; gives exitWrongCommandLine.
int wrongCommandLine(ToolRun& run, const std::string& command, const std::string& reason);

// Whether the dataset has the experts' cognate sets that --expert needs;
// said when it has none.
bool hasExpertSets(const AnalysisLine& line, const AnalysedDataset& analysed, ToolRun& run);

}  // namespace varlune
