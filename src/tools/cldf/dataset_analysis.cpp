/*
 * Holds the first half of a command that works on a whole dataset: its shared options, their
 * reading into an AnalysisLine, and the run from the dataset's files to the judgements of its
 * language pairs. analyseDataset reads and builds the dataset, picks the word column and the
 * languages, then starts a job over the pairs, shows its progress and collects the result. Each
 * step needs the ones before it, and the first failure is turned into an exit status.
 */
#include "tools/cldf/dataset_analysis.h"

#include <chrono>
#include <climits>
#include <thread>

#include "comparison/language_pair_threads.h"
#include "tools/cldf/dataset_command.h"
#include "tools/common/exit_status.h"
#include "tools/common/model_options.h"
#include "tools/common/shared_options.h"

namespace varlune {

namespace {

constexpr auto progressInterval = std::chrono::milliseconds(100);

// Asks the job every 100 milliseconds how many pairs are done and returns once that number reaches
// the total. It therefore depends on the count getting there; with no pairs the loop is skipped
// and only the meter is ended.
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
  // The general seed option with its help replaced, so that the text names what the seed governs
  // in the calling command.
  OptionSpec seed = seedOption();
  seed.help = "the seed of the shuffled pairings of the calibrated and sounds models and of " + seeds +
              "; the same seed gives the same result on any number of threads";
  return {languagesOption(),
          wordColumnOption(),
          modelOption(std::string(modelName(defaultModel))),
          passOption(),
          minimumMatchOption("in the second pass and the alignments"),
          permutationsOption(),
          alphaOption(),
          seed,
          threadsOption("the language pairs")};
}

bool analysisLineOf(const CommandLine& line, AnalysisLine& analysis, std::string* err) {
  analysis = AnalysisLine{};
  // Throws when there is no operand, so the line must have been checked for its dataset before.
  analysis.dataset = line.operands.at(0);
  if (!languageNamesOf(line, analysis.languages, err)) return false;
  if (!modelSettingsOf(line, optionText(line, "model"), analysis.model, err)) return false;
  // Kept beside the model's settings so that steps after the judging can use the same seed.
  analysis.seed = analysis.model.seed;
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

// A thread count that is not above 0 stands for no choice, and languagePairThreads then decides.
int threadsOf(const AnalysisLine& line) {
  return line.threads > 0 ? line.threads : languagePairThreads();
}

int analyseDataset(const CommandLine& commandLine, const AnalysisLine& line, std::size_t fewest,
                   const std::string& needs, const std::string& command, ToolRun& run,
                   AnalysedDataset& analysed) {
  nowBuilding(run, "reading the dataset");
  DatasetError error;
  if (!readDatasetTexts(line.dataset, analysed.texts, &error) ||
      !buildDataset(analysed.texts, analysed.dataset, &error)) {
    say(run, describeDatasetError(error));
    return exitBadData;
  }
  const Dataset& dataset = analysed.dataset;
  if (!chooseWordColumn(commandLine, dataset, run, analysed.column)) return exitBadData;
  std::vector<std::uint32_t> languages;
  std::string reason;
  // The word for `fewest` in the message: 1 gives "one". The cap at 3 keeps the index inside the
  // four entries.
  const char* fewestWords[] = {"no", "one", "two", "three"};
  if (!chooseLanguages(dataset, line.languages, fewest, needs, fewestWords[std::min<std::size_t>(fewest, 3)],
                       languages, &reason)) {
    // With no languages named the dataset itself has too few, which is bad data. When the user
    // named them the fault lies in the command line, so the status is the other one and the
    // message points to the help.
    if (line.languages.empty()) {
      say(run, line.dataset + ": " + reason);
      return exitBadData;
    }
    return wrongCommandLine(run, command, reason);
  }
  nowBuilding(run, "judging the language pairs");
  // The job works from the dataset and languages held here, and both outlive it because it is
  // finished within this function.
  DatasetJudgementJob job;
  if (!startDatasetJudgements(job, dataset, languages, analysed.column, line.model, threadsOf(line), &reason)) {
    say(run, reason);
    return exitBadData;
  }
  // Only the display depends on this; finishDatasetJudgements is called either way, and it is what
  // hands over the judgements or the reason for a failure.
  if (run.progress.enabled) waitShowingProgress(job, run.progress);
  if (!finishDatasetJudgements(job, analysed.judgements, &reason)) {
    say(run, reason);
    return exitBadData;
  }
  return exitDone;
}

}  // namespace varlune
