/*
 * Runs the `tree` command from parsed options to written Newick. The command line becomes analysis
 * options, then an analysed dataset, then a tree, then the texts and notes, and a step that fails
 * ends the run with its status before the later ones start. The option table and its reading into
 * settings stand apart from the run, so that another command can take the same tree options. While
 * a bootstrap runs with progress on, the tree is made on a second thread and the calling thread
 * draws the progress line.
 */
#include "tools/cldf/tree_command.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "tools/cldf/dataset_command.h"
#include "tools/cldf/tree_outputs.h"
#include "tools/common/exit_status.h"
#include "tools/common/shared_options.h"
#include "tools/common/tool_main.h"

namespace varlune {

namespace {

// The pause between two looks at the replicate counter, so the progress line is redrawn about ten
// times a second.
constexpr auto progressInterval = std::chrono::milliseconds(100);
constexpr int mostReplicates = 100000;

// FILE with ".expert" before its extension.
std::string expertTreeName(const std::string& file) {
  // Only the last extension counts: "out/langs.nwk" becomes "out/langs.expert.nwk", "a.b.nwk"
  // becomes "a.b.expert.nwk", and "langs" without an extension becomes "langs.expert".
  const std::filesystem::path path(file);
  std::filesystem::path name = path.stem();
  name += ".expert";
  name += path.extension();
  return (path.parent_path() / name).string();
}

}  // namespace

std::vector<OptionSpec> treeOptions() {
  // treeSettingsOf reads these options back by their long names without the dashes, so a renamed
  // option has to change there too. The default of 0 replicates means no bootstrap and so no
  // support values.
  return {{.names = "--method",
           .kind = ValueKind::choice,
           .valueName = "METHOD",
           .choices = {"nj", "upgma"},
           .defaultValue = "nj",
           .help = "neighbour joining (an unrooted tree) or UPGMA (a rooted one)"},
          {.names = "--bootstrap",
           .kind = ValueKind::wholeNumber,
           .valueName = "N",
           .lowest = 0,
           .highest = mostReplicates,
           .defaultValue = "0",
           .help = "the times the concepts are drawn anew, with replacement, for each inner "
                   "branch's support (its share, in percent, of the trees of the draws that part "
                   "the languages the same way)"}};
}

DatasetTreeSettings treeSettingsOf(const CommandLine& line, const AnalysisLine& analysis, bool expert) {
  DatasetTreeSettings settings;
  // The command-line parser refuses a value outside the option's choices, so a parsed line brings
  // "nj" or "upgma" here, or the default "nj".
  parseTreeMethod(optionText(line, "method"), settings.method);
  settings.bootstrap.replicates = optionNumber(line, "bootstrap");
  settings.bootstrap.seed = analysis.seed;
  settings.bootstrap.threads = threadsOf(analysis);
  settings.expert = expert;
  return settings;
}

bool makeDatasetTree(const AnalysedDataset& analysed, const DatasetTreeSettings& settings, ToolRun& run,
                     DatasetTree& tree, std::string* err) {
  // On failure the tree may still be read by the caller, which takes the languages left out from
  // it.
  nowBuilding(run, "making the tree");
  std::atomic<std::size_t> done{0};
  // The caller's settings are const, so a copy carries the pointer to the local counter. That
  // counter has to outlive the computation, and both ways out of this function wait for it to end.
  DatasetTreeSettings counted = settings;
  counted.bootstrap.done = &done;
  // Without a progress line or without replicates there is nothing to count, and no second thread
  // is started.
  if (!run.progress.enabled || settings.bootstrap.replicates == 0)
    return treeOfDataset(analysed.dataset, analysed.judgements, counted, tree, err);
  // The lambda holds references to locals of this function. The future is declared after them and
  // is therefore destroyed first, and the destructor of a future from std::async waits for its
  // task, so the references stay valid even if drawing the progress throws.
  auto making = std::async(std::launch::async, [&] {
    return treeOfDataset(analysed.dataset, analysed.judgements, counted, tree, err);
  });
  const long total = settings.bootstrap.replicates;
  while (making.wait_for(progressInterval) != std::future_status::ready)
    showProgress(run.progress, "bootstrap replicates", static_cast<long>(done.load()), total);
  // The progress line is ended before the result goes back, since the caller may write messages
  // next.
  endProgress(run.progress);
  // get() also passes on an exception thrown on the second thread.
  return making.get();
}

CommandSpec treeCommandSpec() {
  // The order in which options are added here is the order in which the help lists them.
  std::vector<OptionSpec> options = analysisOptions(defaultTreeModel, "the bootstrap's draws");
  // The temporary vector lives until the loop ends, so its elements can be moved out.
  for (OptionSpec& option : treeOptions()) options.push_back(std::move(option));
  options.push_back({.names = "--expert",
                     .help = "also the tree of the experts' distances (1 - cognate pairs / judged "
                             "pairs) over the same languages, in FILE with .expert before its "
                             "extension (after the first tree on standard output), and the "
                             "normalized Robinson-Foulds distance between the two"});
  options.push_back(labelsOption());
  options.push_back(outputOption("the tree"));
  options.push_back(quietOption());
  return {
      .name = "tree",
      .summary = "a tree of the languages in Newick, with bootstrap support",
      .description =
          "Judges every two languages of the dataset over their shared meanings by the model and "
          "makes a tree from the distances 1 - (word pairs judged related) / (shared meanings), "
          "by neighbour joining (negative branch lengths set to 0) or UPGMA, written in Newick "
          "with its branch lengths, the languages by their IDs or names (made safe for Newick: "
          "blanks, punctuation of the format and control characters become \"_\"). A "
          "language without a distance to some other is left out, with a note; a tree needs at "
          "least three languages with distances.",
      .operands = {datasetOperand()},
      .operandsMissing = "tree needs a dataset",
      .options = options,
  };
}

int runTreeCommand(const CommandLine& commandLine, ToolRun& run) {
  AnalysisLine line;
  std::string reason;
  if (!analysisLineOf(commandLine, line, &reason)) return wrongCommandLine(run, "tree", reason);
  const bool expert = optionGiven(commandLine, "expert");
  AnalysedDataset analysed;
  if (const int status = analyseDataset(commandLine, line, 3, "a tree needs", "tree", run, analysed); status != exitDone) return status;
  // Checked before the tree is made, so a dataset that fails here costs no bootstrap.
  if (expert && !hasExpertSets(line, analysed, run)) return exitBadData;
  const DatasetTreeSettings settings = treeSettingsOf(commandLine, line, expert);
  DatasetTree tree;
  if (!makeDatasetTree(analysed, settings, run, tree, &reason)) {
    // Which languages had to go, before why there is no tree.
    for (const std::string& left : leftOutNotes(analysed.dataset, analysed.judgements, tree)) say(run, left);
    say(run, line.dataset + ": " + reason);
    return exitBadData;
  }
  const TreeTexts texts =
      treeTextsOf(analysed.dataset, analysed.judgements, tree, settings.method, settings.bootstrap.replicates,
                  labelKindOf(commandLine));
  const std::string output = outputName(commandLine);
  // On standard output both trees go into one entry, the experts' after the first; without
  // --expert the second text is empty and adds nothing. With a file name they become two files.
  std::vector<OutputFile> files;
  if (output == standardOutputName) {
    files.push_back({output, texts.newick + texts.expertNewick});
  } else {
    files.push_back({output, texts.newick});
    if (expert) files.push_back({expertTreeName(output), texts.expertNewick});
  }
  if (!writeOutputs(run, files, analysed.dataset.files)) return exitBadData;
  // The notes come after the outputs, so a failed write ends the run without them.
  for (const std::string& message : texts.notes) note(run, message);
  return exitDone;
}

}  // namespace varlune
