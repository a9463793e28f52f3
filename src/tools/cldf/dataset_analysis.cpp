#include "tools/cldf/dataset_analysis.h"

#include <chrono>
#include <climits>
#include <thread>

#include "comparison/language_pair_threads.h"
#include "tools/cldf/dataset_command.h"
#include "tools/common/exit_status.h"
#include "tools/common/shared_options.h"

namespace varlune {

namespace {

constexpr auto progressInterval = std::chrono::milliseconds(100);

std::vector<std::string> modelNames() {
  std::vector<std::string> names;
  for (ModelKind kind : allModels()) names.emplace_back(modelName(kind));
  return names;
}

void waitShowingProgress(DatasetJudgementJob& job, ProgressMeter& meter) {
  const long total = static_cast<long>(job.pairs.size());
  for (long done = static_cast<long>(datasetPairsDone(job)); done < total;
       done = static_cast<long>(datasetPairsDone(job))) {
    showProgress(meter, "judging language pairs", done, total);
    std::this_thread::sleep_for(progressInterval);
  }
  endProgress(meter);
}

}  // namespace

std::vector<OptionSpec> analysisOptions(ModelKind defaultModel, const std::string& seeds) {
  OptionSpec form = formColumnOption();
  form.defaultValue.clear();
  form.help += "; segments where the dataset has them, else the Form";
  return {languagesOption(),
          form,
          {.names = "--model",
           .kind = ValueKind::choice,
           .valueName = "MODEL",
           .choices = modelNames(),
           .defaultValue = std::string(modelName(defaultModel)),
           .help = "how each word pair is judged: spec, the program's own verdict (related "
                   "above 10, the distance (100 - relatedness) / 200); ned, the normalized edit "
                   "distance"},
          {.names = "--pass",
           .kind = ValueKind::wholeNumber,
           .valueName = "N",
           .lowest = 1,
           .highest = 2,
           .defaultValue = "2",
           .help = "the pass whose verdicts the spec model reads"},
          minimumMatchOption("in the second pass and the alignments"),
          {.names = "--seed",
           .kind = ValueKind::wholeNumber,
           .valueName = "S",
           .lowest = 0,
           .highest = INT_MAX,
           .defaultValue = "1",
           .help = "the seed of " + seeds + "; the same seed gives the same result on any "
                   "number of threads"},
          threadsOption("the language pairs")};
}

bool analysisLineOf(const CommandLine& line, AnalysisLine& analysis, std::string* err) {
  analysis = AnalysisLine{};
  analysis.dataset = line.operands.at(0);
  if (!languageNamesOf(line, analysis.languages, err)) return false;
  analysis.columnGiven = optionGiven(line, "form");
  if (analysis.columnGiven) analysis.column = formColumnOf(line);
  parseModelName(optionText(line, "model"), analysis.model.model);
  analysis.model.passNumber = optionNumber(line, "pass");
  analysis.model.minimumMatch = optionNumber(line, "minimum-match");
  analysis.seed = static_cast<std::uint64_t>(optionNumber(line, "seed"));
  if (optionGiven(line, "threads")) analysis.threads = optionNumber(line, "threads");
  return true;
}

int wrongCommandLine(ToolRun& run, const std::string& command, const std::string& reason) {
  say(run, reason + " (see varlune-cldf " + command + " --help)");
  return exitWrongCommandLine;
}

bool hasExpertSets(const AnalysisLine& line, const AnalysedDataset& analysed, ToolRun& run) {
  if (analysed.dataset.hasCognateTable) return true;
  say(run, line.dataset + ": the dataset has no expert cognate sets (no CognateTable), which --expert needs");
  return false;
}

int threadsOf(const AnalysisLine& line) {
  return line.threads > 0 ? line.threads : languagePairThreads();
}

int analyseDataset(const AnalysisLine& line, std::size_t fewest, const std::string& needs,
                   const std::string& command, ToolRun& run, AnalysedDataset& analysed) {
  nowBuilding(run, "reading the dataset");
  DatasetError error;
  if (!readDatasetTexts(line.dataset, analysed.texts, &error) ||
      !buildDataset(analysed.texts, analysed.dataset, &error)) {
    say(run, describeDatasetError(error));
    return exitBadData;
  }
  const Dataset& dataset = analysed.dataset;
  analysed.column = line.columnGiven ? line.column : defaultFormColumn(dataset);
  if (!datasetHasColumn(dataset, analysed.column)) {
    say(run, dataset.formsFile + ": the FormTable has no " + std::string(formColumnName(analysed.column)) +
                 " column");
    return exitBadData;
  }
  std::vector<std::uint32_t> languages;
  std::string reason;
  const char* fewestWords[] = {"no", "one", "two", "three"};
  if (!chooseLanguages(dataset, line.languages, fewest, needs, fewestWords[std::min<std::size_t>(fewest, 3)],
                       languages, &reason)) {
    if (line.languages.empty()) {
      say(run, line.dataset + ": " + reason);
      return exitBadData;
    }
    return wrongCommandLine(run, command, reason);
  }
  nowBuilding(run, "judging the language pairs");
  DatasetJudgementJob job;
  if (!startDatasetJudgements(job, dataset, languages, analysed.column, line.model, threadsOf(line), &reason)) {
    say(run, reason);
    return exitBadData;
  }
  if (run.progress.enabled) waitShowingProgress(job, run.progress);
  if (!finishDatasetJudgements(job, analysed.judgements, &reason)) {
    say(run, reason);
    return exitBadData;
  }
  return exitDone;
}

}  // namespace varlune
