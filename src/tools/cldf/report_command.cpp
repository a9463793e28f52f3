/*
 * Runs the whole analysis of a dataset and writes it as one HTML page. The clustering step comes
 * first and supplies the command line's settings, the analysed dataset and the cognate sets; the
 * tree is then made from the same analysis, and both go into the page by pointer. A failed
 * clustering or a page that cannot be written ends the command, while a tree that cannot be made
 * only leaves a note in its place. Notes to the user come last, after the page is written.
 */
#include "tools/cldf/report_command.h"

#include "tools/cldf/cognates_command.h"
#include "tools/cldf/cognates_formats.h"
#include "tools/cldf/cognates_outputs.h"
#include "tools/cldf/dataset_command.h"
#include "tools/cldf/dataset_page.h"
#include "tools/cldf/tree_command.h"
#include "tools/cldf/tree_outputs.h"
#include "tools/common/exit_status.h"
#include "tools/common/number_text.h"
#include "tools/common/shared_options.h"
#include "tools/common/tool_main.h"

namespace varlune {

namespace {

// The shuffled pairings and alpha are named only for a calibrated model, so the page does not show
// settings for a model that is not calibrated.
std::string modelDescription(const ModelSettings& model) {
  std::string text = modelLabel(model) + ", minimum match " + std::to_string(model.minimumMatch);
  if (isCalibrated(model.model))
    text += ", " + std::to_string(model.permutations) + " shuffled pairings, alpha " + shortDecimal(model.alpha);
  return text;
}

std::string clusterDescription(const ClusterSettings& clustering) {
  return std::string(clustering.method == ClusterMethod::upgma ? "UPGMA" : "Infomap") + " at " +
         shortDecimal(clustering.threshold);
}

}  // namespace

// The options are gathered from the shared analysis, clustering and tree groups, so that the
// helpers runReportCommand calls find their own on this command line. An option added to one of
// those groups appears here too.
CommandSpec reportCommandSpec() {
  std::vector<OptionSpec> options = analysisOptions(defaultCognatesModel, "Infomap and the bootstrap's draws");
  for (OptionSpec& option : clusterOptions()) options.push_back(std::move(option));
  for (OptionSpec& option : treeOptions()) options.push_back(std::move(option));
  options.push_back(outputOption("the page"));
  options.push_back(quietOption());
  return {
      .name = "report",
      .summary = "one page for the whole dataset: tree, distances, cognate sets",
      .description =
          "Judges every two languages of the dataset, finds the cognate sets as `cognates` does "
          "and the tree as `tree` does, and writes one HTML page that any browser opens without "
          "a network: the languages and their tree with its support, the distances as a heatmap "
          "in the tree's order, every language pair with its language-level p where the model "
          "gives one, each concept's cognate sets aligned column by column, and, where the "
          "dataset has expert cognate sets, the experts' sets beside them with the words that "
          "disagree marked and the B-cubed figures.",
      .operands = {datasetOperand()},
      .operandsMissing = "report needs a dataset",
      .options = options,
  };
}

int runReportCommand(const CommandLine& commandLine, ToolRun& run) {
  ClusteredDataset clustered;
  // The helper's status is handed on as it is, and nothing below runs on a half-filled result.
  if (const int status = clusterDataset(commandLine, "report", ExpertSets::whereThere, run, clustered);
      status != exitDone)
    return status;
  const AnalysisLine& line = clustered.line;
  const AnalysedDataset& analysed = clustered.analysed;
  const FoundCognates& found = clustered.found;
  // Agreement figures are there only when the experts' sets could be compared, so their presence
  // tells the tree settings whether there are expert judgements.
  const bool expert = found.agreement.has_value();
  const DatasetTreeSettings treeSettings = treeSettingsOf(commandLine, line, expert);
  DatasetTree tree;
  std::string reason;
  // A failure here does not end the command: the page is still written, with a null tree and the
  // reason as text.
  const bool treeMade = makeDatasetTree(analysed, treeSettings, run, tree, &reason);
  std::vector<std::string> notes = leftOutNotes(analysed.dataset, analysed.judgements, tree);
  // Joins the reason and the left-out notes into one line of sentences: reason R and note L give
  // "No tree: R. L.", and L alone gives "L." without a leading space.
  std::string treeNote = treeMade ? "" : "No tree: " + reason + ".";
  for (const std::string& left : notes) treeNote += (treeNote.empty() ? "" : " ") + left + ".";
  // Added only after the loop above, which would otherwise put the reason into treeNote a second
  // time.
  if (!treeMade) notes.push_back("no tree: " + reason);
  nowBuilding(run, "writing the page");
  // The input mostly points at objects of this function, so the page must be built before
  // `clustered` and `tree` go out of scope.
  DatasetPageInput input;
  input.dataset = &analysed.dataset;
  input.judgements = &analysed.judgements;
  input.cognates = &found.sets;
  input.words = &found.words;
  // Null rather than the empty tree, so the page can tell that none was made.
  input.tree = treeMade ? &tree : nullptr;
  input.treeNote = treeNote;
  input.agreement = found.agreement ? &*found.agreement : nullptr;
  input.modelLabel = modelDescription(line.model);
  input.clusterLabel = clusterDescription(clustered.clustering);
  input.treeLabel = treeMethodLabel(treeSettings.method, treeSettings.bootstrap.replicates);
  // When writing fails the command ends here, without the notes below.
  if (!writeOutputs(run, {{outputName(commandLine), datasetPageHtml(input)}}, analysed.dataset.files))
    return exitBadData;
  for (const std::string& message : notes) note(run, message);
  // The agreement can be there without overall figures, so both are tested before the summary is
  // made.
  if (found.agreement && found.agreement->overall) note(run, agreementSummary(*found.agreement->overall));
  return exitDone;
}

}  // namespace varlune
