// `varlune-cldf tree`: a tree of the dataset's languages from the distances
// of the model's verdicts, in Newick, by neighbour joining or UPGMA, with
// bootstrap support over resampled concepts; with --expert the experts'
// tree beside it and the normalized Robinson-Foulds distance of the two.
#pragma once
#include "comparison/dataset_tree.h"
#include "tools/cldf/dataset_analysis.h"

namespace varlune {

constexpr ModelKind defaultTreeModel = ModelKind::sounds;

// --method and --bootstrap, as tree and report take them.
std::vector<OptionSpec> treeOptions();
DatasetTreeSettings treeSettingsOf(const CommandLine& line, const AnalysisLine& analysis, bool expert);

// The tree of the analysed dataset, or false with the reason (fewer than
// three languages with distances); the progress line shows the replicates.
bool makeDatasetTree(const AnalysedDataset& analysed, const DatasetTreeSettings& settings, ToolRun& run,
                     DatasetTree& tree, std::string* err);

CommandSpec treeCommandSpec();
int runTreeCommand(const CommandLine& line, ToolRun& run);

}  // namespace varlune
