// `varlune-cldf cognates`: every concept's words of all chosen languages
// clustered into cognate sets, each set aligned, written as a CLDF Wordlist
// (the dataset's tables as they were and new cognate tables) with an
// EDICTOR wordlist beside it, and with --expert the agreement with the
// experts' sets.
#pragma once
#include "tools/cldf/dataset_analysis.h"
#include "comparison/cognate_sets.h"

namespace varlune {

// The model, method and threshold `cognates` and `report` take when none is
// given: chosen by measurement on the development datasets (docs/cognates.md).
constexpr ModelKind defaultCognatesModel = ModelKind::ned;
constexpr ClusterMethod defaultClusterMethod = ClusterMethod::infomap;
// The threshold of each model when --threshold is not given.
double defaultThreshold(ModelKind model, ClusterMethod method);

constexpr const char* defaultCognatesFolder = "cognates";

// --cluster and --threshold, as cognates and report take them.
std::vector<OptionSpec> clusterOptions();
// False, with the reason, on a threshold that is no number from 0 to 1.
bool clusterSettingsOf(const CommandLine& line, ModelKind model, int threads, ClusterSettings& settings,
                       std::string* err);

CommandSpec cognatesCommandSpec();
int runCognatesCommand(const CommandLine& line, ToolRun& run);

}  // namespace varlune
