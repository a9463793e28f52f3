/*
 * Carries a dataset's judgements to cognate sets and then to the contents of the output files.
 * findDatasetCognates clusters the words, derives a record for each word and, when asked, measures
 * the sets against the experts'; cognatesFiles takes that result and adds the files and the notes
 * to the caller's lists. Nothing is written to disk here. Whether the agreement was measured
 * decides later whether its file and summary appear.
 */
#include "tools/cldf/cognates_outputs.h"

#include "tools/cldf/cognates_formats.h"
#include "tools/common/number_text.h"

namespace varlune {

namespace {

// Only a count of exactly 1 takes the singular: "1 word", but "0 words" and "2 words".
std::string countOf(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Sums over the languages judged, so the forms of languages left out of the comparison are not
// counted.
std::size_t synonymsLeftOut(const DatasetJudgements& judgements) {
  std::size_t synonyms = 0;
  for (const LanguageWords& words : judgements.words) synonyms += totalSynonymsSkipped(words);
  return synonyms;
}

}  // namespace

std::string detectionMethodLabel(const ModelSettings& model, const ClusterSettings& clustering) {
  return modelLabel(model) + ", " + std::string(clusterMethodName(clustering.method)) + " at " +
         shortDecimal(clustering.threshold);
}

bool findDatasetCognates(const Dataset& dataset, const DatasetJudgements& judgements,
                         const ClusterSettings& clustering, bool expert, FoundCognates& found,
                         std::string* err) {
  // Clears what an earlier call left, above all an old agreement, which would otherwise bring its
  // file along when `expert` is false.
  found = FoundCognates{};
  if (!findCognateSets(judgements, clustering, found.sets)) {
    if (err != nullptr) *err = "the memory ran out while Infomap found the sets";
    return false;
  }
  // The word records and the agreement are both derived from the sets, so the sets must be found
  // first.
  found.words = wordCognatesOf(dataset, judgements, found.sets);
  if (expert) found.agreement = agreementWithExperts(dataset, judgements, found.sets);
  return true;
}

bool cognatesFiles(const DatasetTexts& original, const Dataset& dataset,
                   const DatasetJudgements& judgements, const FoundCognates& found,
                   const std::string& detectionMethod, std::vector<DatasetFile>& files,
                   std::vector<std::string>& notes, DatasetError* error) {
  // The same method text goes into the cognate tables and into the note below, so the two cannot
  // differ.
  const CognateTables tables = cognateTablesOf(dataset, found.words, detectionMethod, alignmentMethodName);
  // Comes before the other files, so a dataset that cannot be copied ends the call with no notes
  // added.
  if (!wordlistWithCognates(original, tables, files, error)) return false;
  files.push_back({edictorFileName, edictorWordlist(dataset, judgements, found.words)});
  std::size_t sets = 0;
  // Sets belong to one concept each, so the total is the plain sum over the concepts.
  for (const ConceptCognates& meaning : found.sets) sets += setCount(meaning);
  notes.push_back(countOf(sets, "cognate set", "cognate sets") + " of " +
                  countOf(found.words.size(), "word", "words") + " over " +
                  countOf(found.sets.size(), "concept", "concepts") + " (" + detectionMethod + ")");
  if (const std::size_t synonyms = synonymsLeftOut(judgements); synonyms > 0)
    notes.push_back(countOf(synonyms, "further form", "further forms") +
                    " of a language for a concept (synonyms) in no set: each language's first form "
                    "for a concept is the word compared");
  if (found.agreement) {
    files.push_back({agreementFileName, agreementTsv(dataset, judgements, found.sets, *found.agreement)});
    // The table is added whenever the agreement was measured, but the summary needs an overall
    // score, which may be absent.
    if (found.agreement->overall) notes.push_back(agreementSummary(*found.agreement->overall));
  }
  return true;
}

}  // namespace varlune
