// `varlune-cldf cognates`: every concept's words of all chosen languages
// clustered into cognate sets, each set aligned, written as a CLDF Wordlist
// (the dataset's tables as they were and new cognate tables) with an
// EDICTOR wordlist beside it, and with --expert the agreement with the
// experts' sets.
#pragma once
#include "comparison/cognate_sets.h"
#include "tools/cldf/cognates_outputs.h"
#include "tools/cldf/dataset_analysis.h"

namespace varlune {

// The model, method and threshold `cognates` and `report` take when none is
// given: chosen by measurement on the development datasets (docs/cognates.md).
constexpr ModelKind defaultCognatesModel = ModelKind::sounds;
constexpr ClusterMethod defaultClusterMethod = ClusterMethod::infomap;
// The threshold of each model when --threshold is not given.
double defaultThreshold(ModelKind model, ClusterMethod method);

constexpr const char* defaultCognatesFolder = "cognates";

// --cluster and --threshold, as cognates and report take them.
std::vector<OptionSpec> clusterOptions();
// False, with the reason, on a threshold that is no number from 0 to 1.
bool clusterSettingsOf(const CommandLine& line, ModelKind model, int threads, ClusterSettings& settings,
                       std::string* err);

// A dataset judged and its cognate sets found, as cognates and report make them.
struct ClusteredDataset {
  AnalysisLine line;
  ClusterSettings clustering;
  AnalysedDataset analysed;
  FoundCognates found;
};

// Whether the sets are measured against the experts': when --expert asks
// (and the dataset must have them), or wherever the dataset has them.
enum class ExpertSets { asked, whereThere };

// The command line read, the dataset judged and its sets found. Gives
// exitDone, or the exit status after saying why.
int clusterDataset(const CommandLine& commandLine, const std::string& command, ExpertSets experts,
                   ToolRun& run, ClusteredDataset& clustered);

CommandSpec cognatesCommandSpec();
int runCognatesCommand(const CommandLine& line, ToolRun& run);

}  // namespace varlune
