/*
 * Measures verdict models on every two languages of a dataset and writes the figures as one text.
 * The command line becomes a list of models first, then the dataset is read and checked, each
 * language's words are chosen, and the pairs are judged on threads while this thread draws the
 * progress. A dataset that marks borrowings is judged a second time without them, and both rounds
 * go together into one evaluation. The notes about the run follow only once the output is written.
 */
#include "tools/cldf/evaluate_command.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "comparison/evaluation.h"
#include "comparison/language_pair_threads.h"
#include "tools/cldf/dataset_command.h"
#include "tools/cldf/evaluate_formats.h"
#include "tools/common/exit_status.h"
#include "tools/common/model_options.h"
#include "tools/common/shared_options.h"
#include "tools/common/tool_main.h"

namespace varlune {

namespace {

// The sleep between two looks at the count of finished pairs, and so also about the longest wait
// the progress line can add after the last pair is done.
constexpr auto progressInterval = std::chrono::milliseconds(100);
// At most this many pairs without a p are named one by one; the rest are given as a count.
constexpr std::size_t pairsNamed = 10;

std::string plural(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

int wrongLine(ToolRun& run, const std::string& reason) {
  say(run, reason + " (see varlune-cldf evaluate --help)");
  return exitWrongCommandLine;
}

// Every two languages judged by the models on threads, the progress line
// drawn meanwhile; `stage` numbers the rounds when there are two.
std::vector<JudgedLanguagePair> judgeShowingProgress(
    const Dataset& dataset, const std::vector<ComparedLanguage>& languages,
    const std::vector<ModelSettings>& models, int threads, bool withoutBorrowings,
    const std::string& stage, ToolRun& run) {
  // The job owns the pairs while the threads work on them, so it must outlive them:
  // finishLanguagePairsJob comes before the pairs are taken out.
  LanguagePairsJob job;
  startLanguagePairsJob(job, dataset, languages, models, threads, withoutBorrowings);
  if (run.progress.enabled) {
    const long total = static_cast<long>(job.pairs.size());
    // The count is read again after each sleep, and the loop ends once it reaches the total. With
    // no pairs, 0 < 0 fails at once and nothing is drawn but the end of the line.
    for (long done = static_cast<long>(languagePairsDone(job)); done < total;
         done = static_cast<long>(languagePairsDone(job))) {
      showProgress(run.progress, stage.c_str(), done, total);
      std::this_thread::sleep_for(progressInterval);
    }
    endProgress(run.progress);
  }
  finishLanguagePairsJob(job);
  // The pairs are a member of the job, which a plain return would copy; the move hands them over
  // instead.
  return std::move(job.pairs);
}

// The first pair that could not be judged, both languages named.
std::string firstError(const Dataset& dataset, const std::vector<ComparedLanguage>& languages,
                       const std::vector<JudgedLanguagePair>& judged) {
  // A judged pair holds positions in `languages`, and the entry there holds the index into the
  // dataset, hence the two steps to reach an ID. An empty result means that every pair could be
  // judged, which the caller tests with empty().
  for (const JudgedLanguagePair& pair : judged) {
    if (pair.error.empty()) continue;
    return dataset.languages[languages[pair.first].language].id + " and " +
           dataset.languages[languages[pair.second].language].id +
           " cannot be compared: " + pair.error;
  }
  return {};
}

// The language pairs that give no p: fewer than two shared meanings.
void noteWithoutP(ToolRun& run, const Dataset& dataset, const Evaluation& evaluation,
                  const std::vector<ModelSettings>& models) {
  // Only calibrated models have a p, so with none of them chosen a missing p is nothing to report.
  bool calibrated = false;
  for (const ModelSettings& model : models) calibrated = calibrated || isCalibrated(model.model);
  if (!calibrated) return;
  std::size_t named = 0;
  std::size_t without = 0;
  for (const LanguagePairFigures& pair : evaluation.pairs) {
    if (pair.sharedMeanings >= 2) continue;
    ++without;
    // The count in `without` goes on after the naming stops. With 13 such pairs, 10 get a line of
    // their own and the last note speaks of 3 more.
    if (named++ >= pairsNamed) continue;
    note(run, dataset.languages[pair.first].id + " and " + dataset.languages[pair.second].id +
                  " share " + plural(static_cast<std::size_t>(pair.sharedMeanings), "meaning",
                                     "meanings") +
                  ": no shuffled pairing, so no p (an empty cell)");
  }
  if (without > pairsNamed)
    note(run, "and " + plural(without - pairsNamed, "more language pair", "more language pairs") +
                  " without a p");
}

// Pass, minimum match, permutations, seed and alpha are read from the first model and stand for
// the whole list, so the list must not be empty and its models must share these settings. The
// permutation part appears when at least one model is calibrated, since only then does it bear on
// the figures.
std::string settingsText(const std::vector<ModelSettings>& models, FormColumn column) {
  const ModelSettings& first = models.front();
  std::string text = std::string(formColumnName(column)) + ", pass " +
                     std::to_string(first.passNumber) + ", minimum match " +
                     std::to_string(first.minimumMatch);
  bool calibrated = false;
  for (const ModelSettings& model : models) calibrated = calibrated || isCalibrated(model.model);
  if (calibrated) {
    char alpha[32];
    // %g writes 0.05 as "0.05", where std::to_string would give "0.050000".
    std::snprintf(alpha, sizeof alpha, "%g", first.alpha);
    text += ", " + std::to_string(first.permutations) + " permutations, seed " +
            std::to_string(first.seed) + ", alpha " + alpha;
  }
  return text;
}

// A given --format decides alone, even against the file's extension: --format md with an output
// named x.tsv gives Markdown. Without it only the exact extension ".tsv" gives TSV.
EvaluationFormat chosenFormat(const CommandLine& line) {
  if (optionGiven(line, "format"))
    return optionText(line, "format") == "tsv" ? EvaluationFormat::tsv : EvaluationFormat::markdown;
  return extensionOf(outputName(line)) == ".tsv" ? EvaluationFormat::tsv
                                                 : EvaluationFormat::markdown;
}

}  // namespace

// The option names here are the ones the code below asks for by text, such as "format" and
// "threads", so the two must change together. The operand list makes the dataset operand 0.
CommandSpec evaluateCommandSpec() {
  return {
      .name = "evaluate",
      .summary = "the verdict models measured against the dataset's expert cognate sets",
      .description =
          "Judges every two languages of the dataset with each model, over the meanings both "
          "have a word for, and measures the verdicts against the experts' cognate sets: per "
          "model the pairwise precision, recall and F1 at the model's rule, the ROC AUC of its "
          "score over all judged word pairs and its mean over the language pairs, the Pearson "
          "and Spearman correlation of its language distances (1 - related / shared) with the "
          "experts' (1 - cognate / judged), and the share of word pairs judged related between "
          "languages whose experts share under 2% cognates. Where the dataset's Loan column "
          "marks borrowed forms, the figures are given again with the word pairs that hold one "
          "left out before judging, as rows MODEL without loans. Then one row per language pair, with the languages' p of the "
          "calibrated models (Kessler's permutation test).\n\n"
          "--format tsv is for scripts: the models' table, an empty line, the language pairs' "
          "table; a figure that cannot be computed is an empty cell. Without --format the "
          "format follows the extension of --output (.tsv), else Markdown.",
      .operands = {datasetOperand()},
      .operandsMissing = "evaluate needs a dataset",
      .options = {modelsOption(),
                  wordColumnOption(),
                  formatOption({"md", "tsv"},
                               "md, Markdown tables to read, or tsv; without it, from the "
                               "extension of FILE (.tsv: tsv), else md"),
                  passOption(),
                  minimumMatchOption("in the second pass and the verdicts"),
                  permutationsOption(),
                  seedOption(),
                  alphaOption(),
                  threadsOption("the language pairs"),
                  outputOption("the tables"),
                  quietOption()},
  };
}

// The checks run from cheap to dear: the models' list before the dataset is read, the cognate
// table and the number of languages before any pair is judged. Nothing is written unless every
// round of judging went through without an error.
int runEvaluateCommand(const CommandLine& line, ToolRun& run) {
  std::vector<ModelSettings> models;
  std::string reason;
  if (!modelListOf(line, models, &reason)) return wrongLine(run, reason);
  Dataset dataset;
  const std::string path = line.operands.at(0);
  if (!readCommandDataset(path, run, dataset)) return exitBadData;
  FormColumn column = FormColumn::form;
  if (!chooseWordColumn(line, dataset, run, column)) return exitBadData;
  if (!dataset.hasCognateTable) {
    say(run, path + ": the dataset has no CognateTable, which evaluate measures against");
    return exitBadData;
  }
  if (dataset.languages.size() < 2) {
    say(run, path + ": the dataset has " +
                 plural(dataset.languages.size(), "language", "languages") +
                 "; evaluate needs at least two");
    return exitBadData;
  }
  nowBuilding(run, "choosing the words of the languages");
  std::vector<ComparedLanguage> languages;
  // One entry per language in the dataset's order, none left out, so a position in `languages` is
  // also the language's index in the dataset.
  for (std::uint32_t language = 0; language < dataset.languages.size(); ++language)
    languages.push_back(comparedLanguageOf(dataset, language, column));
  const int threads = optionGiven(line, "threads") ? optionNumber(line, "threads")
                                                   : languagePairThreads();
  nowBuilding(run, "judging the language pairs");
  const std::vector<JudgedLanguagePair> judged = judgeShowingProgress(
      dataset, languages, models, threads, false,
      marksBorrowings(dataset) ? "judging language pairs (1 of 2)" : "judging language pairs",
      run);
  std::string error = firstError(dataset, languages, judged);
  std::vector<JudgedLanguagePair> withoutLoans;
  // The second round needs marked borrowings and a first round without error. Otherwise
  // withoutLoans stays empty, and that is how evaluationOf learns that there are no figures
  // without loans.
  if (error.empty() && marksBorrowings(dataset)) {
    nowBuilding(run, "judging the language pairs without their loans");
    withoutLoans = judgeShowingProgress(dataset, languages, models, threads, true,
                                        "judging language pairs without loans (2 of 2)", run);
    error = firstError(dataset, languages, withoutLoans);
  }
  if (!error.empty()) {
    say(run, error);
    return exitBadData;
  }
  nowBuilding(run, "measuring the models");
  const Evaluation evaluation = evaluationOf(languages, models, judged, withoutLoans);
  const std::string settings = settingsText(models, column);
  // The settings are part of the Markdown heading, but the TSV has no place for them; the closing
  // note gives them for both formats.
  const std::string text =
      chosenFormat(line) == EvaluationFormat::tsv
          ? evaluationTsv(dataset, models, evaluation)
          : evaluationMarkdown(dataset, models, evaluation,
                               "Against the experts' cognate sets of " + dataset.title + " (" +
                                   plural(dataset.languages.size(), "language", "languages") +
                                   ", " + settings + ").");
  // The notes wait for the write, so a failed output is not followed by a line saying that the
  // pairs were judged.
  if (!writeOutputs(run, {{outputName(line), text}}, dataset.files)) return exitBadData;
  noteWithoutP(run, dataset, evaluation, models);
  note(run, plural(judged.size(), "language pair", "language pairs") + " of " +
                plural(languages.size(), "language", "languages") + " judged by " +
                plural(models.size(), "model", "models") + " (" + settings + ")");
  return exitDone;
}

}  // namespace varlune
