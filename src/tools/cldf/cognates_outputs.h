// What `cognates` makes of a dataset's judgements: the sets, and the files
// of its output folder (the CLDF dataset with the new cognate tables, the
// EDICTOR wordlist, and with the experts' sets the agreement per concept).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "cldf/wordlist_writer.h"
#include "comparison/cognate_agreement.h"
#include "comparison/cognate_tables.h"
#include "models/model.h"

namespace varlune {

constexpr const char* edictorFileName = "wordlist.tsv";
constexpr const char* agreementFileName = "bcubed.tsv";
constexpr const char* alignmentMethodName = "progressive, along each set's guide tree";

// How the sets were found, as the CognateTable and the page say it:
// "ned, infomap at 0.6".
std::string detectionMethodLabel(const ModelSettings& model, const ClusterSettings& clustering);

struct FoundCognates {
  std::vector<ConceptCognates> sets;
  std::vector<WordCognate> words;
  std::optional<CognateAgreement> agreement;  // with the experts' sets
};

// False, with the reason, when Infomap fails.
bool findDatasetCognates(const Dataset& dataset, const DatasetJudgements& judgements,
                         const ClusterSettings& clustering, bool expert, FoundCognates& found,
                         std::string* err);

// The files, named within the output folder, and the notes for standard
// error. False, with the error, when the original cannot be copied.
bool cognatesFiles(const DatasetTexts& original, const Dataset& dataset,
                   const DatasetJudgements& judgements, const FoundCognates& found,
                   const std::string& detectionMethod, std::vector<DatasetFile>& files,
                   std::vector<std::string>& notes, DatasetError* error);

}  // namespace varlune
