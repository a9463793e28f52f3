/*
 * Runs the cognates command and supplies the steps it shares with any other caller of
 * clusterDataset. The command line becomes an AnalysisLine and ClusterSettings, the dataset is
 * read and its language pairs judged, and the judgements are clustered into sets; all of this
 * gathers in one ClusteredDataset, where each stage reads what the earlier ones left.
 * runCognatesCommand then makes the contents of the output files in memory and writes them last. A
 * step that fails ends the run with its exit status, and the later ones do not start.
 */
#include "tools/cldf/cognates_command.h"

#include <cstdlib>
#include <filesystem>

#include "tools/cldf/dataset_command.h"
#include "tools/common/exit_status.h"
#include "tools/common/number_text.h"
#include "tools/common/refusal.h"
#include "tools/common/shared_options.h"
#include "tools/common/tool_main.h"

namespace varlune {

namespace {

// The number must take up the whole text: for "0.5x" strtod stops at the x, short of the end, and
// the text is refused. Both bounds are allowed, and "nan" fails because no comparison with it is
// true. The threshold is overwritten even when the answer is false.
bool parseThreshold(const std::string& text, double& threshold) {
  // Without this an empty text would pass as 0, because strtod then leaves its end pointer at the
  // start, which is also the end of the text.
  if (text.empty()) return false;
  char* end = nullptr;
  threshold = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && threshold >= 0 && threshold <= 1;
}

// Joins the folder to each file's name, which is relative to it, and copies the contents, so the
// given files stay as they were.
std::vector<OutputFile> filesIn(const std::string& folder, const std::vector<DatasetFile>& files) {
  std::vector<OutputFile> placed;
  for (const DatasetFile& file : files)
    placed.push_back({(std::filesystem::path(folder) / file.name).string(), file.contents});
  return placed;
}

}  // namespace

double defaultThreshold(ModelKind model, ClusterMethod method) {
  // Per model and method, the point of the grid of bench/cognate_figures
  // with the best mean B-cubed F over the two development datasets.
  const bool upgma = method == ClusterMethod::upgma;
  // The models measure distance on different scales, so a threshold chosen for one says nothing
  // about another. The method matters too: for the sounds model upgma takes 0.02 and infomap 0.01,
  // while ned takes 0.6 with either.
  switch (model) {
    case ModelKind::program: return upgma ? 0.3 : 0.2;
    case ModelKind::calibrated: return upgma ? 0.05 : 0.02;
    case ModelKind::ned: return 0.6;
    case ModelKind::sounds: return upgma ? 0.02 : 0.01;
  }
  // Reached only by a model that has no case above.
  return 0.5;
}

// The threshold has no default value in its spec because the default depends on the model and the
// method, which are known only when the whole line is read; clusterSettingsOf fills it in.
std::vector<OptionSpec> clusterOptions() {
  return {{.names = "--cluster",
           .kind = ValueKind::choice,
           .valueName = "METHOD",
           .choices = {"upgma", "infomap"},
           .defaultValue = std::string(clusterMethodName(defaultClusterMethod)),
           .help = "how the words of a concept become sets: upgma joins the nearest sets while "
                   "their average distance is at most the threshold; infomap finds the "
                   "communities of the graph linking the words at most the threshold apart"},
          {.names = "--threshold",
           .kind = ValueKind::text,
           .valueName = "T",
           .help = "the distance from 0 to 1 that sets the sets apart (each model's distance: "
                   "program (100 - relatedness) / 200, calibrated the p, ned the edit distance, "
                   "sounds the q); by default the one measured best for the model and method "
                   "(docs/cognates.md)"}};
}

// Starts from fresh settings, so nothing the caller had set survives. With the sounds model and
// neither option given the result is infomap at 0.01; adding --cluster upgma moves the threshold
// to 0.02, and an explicit --threshold replaces either.
bool clusterSettingsOf(const CommandLine& line, ModelKind model, int threads, ClusterSettings& settings,
                       std::string* err) {
  settings = ClusterSettings{};
  // The method has to be settled before the next line, which picks the default threshold by it.
  parseClusterMethod(optionText(line, "cluster"), settings.method);
  settings.threshold = defaultThreshold(model, settings.method);
  // A refused text may still have changed the threshold, so the settings are to be used only after
  // true.
  if (optionGiven(line, "threshold") && !parseThreshold(optionText(line, "threshold"), settings.threshold))
    return refuse(err, "--threshold must be a number from 0 to 1, not " +
                           quotedText(optionText(line, "threshold")));
  settings.threads = threads;
  return true;
}

CommandSpec cognatesCommandSpec() {
  // The second argument is put into the help of --seed, as the other thing besides the models'
  // shuffles that the seed governs.
  std::vector<OptionSpec> options = analysisOptions(defaultCognatesModel, "Infomap");
  // The loop keeps the temporary vector alive until it ends, so its elements can be moved from.
  for (OptionSpec& option : clusterOptions()) options.push_back(std::move(option));
  options.push_back({.names = "--output-dir",
                     .kind = ValueKind::folder,
                     .valueName = "DIR",
                     .defaultValue = defaultCognatesFolder,
                     .help = "the folder of the CLDF dataset written, made when missing"});
  options.push_back({.names = "--expert",
                     .help = "also the B-cubed precision, recall and F against the dataset's "
                             "expert cognate sets, overall on standard error and per concept in "
                             "DIR/bcubed.tsv"});
  options.push_back(quietOption());
  return {
      .name = "cognates",
      .summary = "cognate sets of all languages, aligned, as a CLDF dataset and for EDICTOR",
      .description =
          "Judges every two languages of the dataset over their shared meanings by the model, "
          "then clusters, concept by concept, the words of all languages into cognate sets from "
          "their distances, and aligns each set as a whole. Writes DIR as a CLDF Wordlist: the "
          "dataset's forms, languages and concepts as they were, a new cognates.csv (with each "
          "word's alignment) and cognatesets.csv, and cldf-metadata.json; and DIR/wordlist.tsv, "
          "the whole dataset for EDICTOR. The dataset itself is never changed. Each language's "
          "first form for a concept is its word; further forms (synonyms) are in no set.",
      .operands = {datasetOperand()},
      .operandsMissing = "cognates needs a dataset",
      .options = options,
  };
}

// Fills the parts of `clustered` in the order line, clustering settings, analysed dataset, found
// sets. Problems in the options end with the wrong command line status, and a failure to find the
// sets with the bad data status, each after its reason is said. After any status but exitDone the
// later parts are not filled.
int clusterDataset(const CommandLine& commandLine, const std::string& command, ExpertSets experts,
                   ToolRun& run, ClusteredDataset& clustered) {
  // A reference into the result, so that the caller gets the line that was read as well.
  AnalysisLine& line = clustered.line;
  std::string reason;
  if (!analysisLineOf(commandLine, line, &reason) ||
      !clusterSettingsOf(commandLine, line.model.model, threadsOf(line), clustered.clustering, &reason))
    return wrongCommandLine(run, command, reason);
  // Set only now because clusterSettingsOf resets the settings as a whole. Clustering thus uses
  // the same seed as the model.
  clustered.clustering.seed = line.seed;
  // One language is enough here; the text after the number is the start of the message when there
  // are fewer.
  if (const int status = analyseDataset(commandLine, line, 1, "cognate sets need", command, run, clustered.analysed); status != exitDone)
    return status;
  // With ExpertSets::whereThere the flag follows the dataset itself, so the check below can refuse
  // only when --expert was given and the dataset has no cognate table.
  const bool expert = experts == ExpertSets::asked ? optionGiven(commandLine, "expert")
                                                   : clustered.analysed.dataset.hasCognateTable;
  // Checked before the clustering, so that a dataset without expert sets is refused before that
  // work is done.
  if (expert && !hasExpertSets(line, clustered.analysed, run)) return exitBadData;
  nowBuilding(run, "finding the cognate sets");
  if (!findDatasetCognates(clustered.analysed.dataset, clustered.analysed.judgements, clustered.clustering,
                           expert, clustered.found, &reason)) {
    say(run, reason);
    return exitBadData;
  }
  return exitDone;
}

// The files are complete in memory before the first is written, so data that cannot be turned into
// a dataset leaves the output folder untouched. The notes come after the writing and are therefore
// not shown when it fails.
int runCognatesCommand(const CommandLine& commandLine, ToolRun& run) {
  ClusteredDataset clustered;
  if (const int status = clusterDataset(commandLine, "cognates", ExpertSets::asked, run, clustered);
      status != exitDone)
    return status;
  const AnalysedDataset& analysed = clustered.analysed;
  const FoundCognates& found = clustered.found;
  nowBuilding(run, "writing the dataset");
  std::vector<DatasetFile> files;
  std::vector<std::string> notes;
  DatasetError error;
  if (!cognatesFiles(analysed.texts, analysed.dataset, analysed.judgements, found,
                     detectionMethodLabel(clustered.line.model, clustered.clustering), files, notes,
                     &error)) {
    say(run, describeDatasetError(error));
    return exitBadData;
  }
  const std::string folder = optionText(commandLine, "output-dir");
  if (!writeOutputs(run, filesIn(folder, files), analysed.dataset.files)) return exitBadData;
  for (const std::string& message : notes) note(run, message);
  note(run, "written to " + folder);
  return exitDone;
}

}  // namespace varlune
