/*
 * Turns judged word pairs into a language tree, optionally with support from resampling and with a
 * second tree drawn from the experts' judgements. The languages to keep are settled first, and the
 * labels, distances and bootstrap outcomes are then cut down to that one list, so a position means
 * the same language in each of them.
 */
#include "comparison/dataset_tree.h"

#include "comparison/judged_outcomes.h"

namespace varlune {

namespace {

// Unknown where either is.
ItemDistances bothKnown(const ItemDistances& first, const ItemDistances& second) {
  ItemDistances both = first;
  // An unknown in the first is already there through the copy, so just the second's unknowns need
  // carrying over. Both must cover the same number of languages.
  for (std::size_t pair = 0; pair < both.values.size(); ++pair)
    if (!isKnownDistance(second.values[pair])) both.values[pair] = unknownDistance;
  return both;
}

}  // namespace

bool treeOfDataset(const Dataset& dataset, const DatasetJudgements& judgements,
                   const DatasetTreeSettings& settings, DatasetTree& result, std::string* err) {
  result = DatasetTree{};
  const ConceptOutcomes verdicts = withoutUncomparedConcepts(verdictOutcomes(judgements));
  const ItemDistances distances = languageDistances(verdicts, {});
  ConceptOutcomes experts;
  ItemDistances expertDistances;
  if (settings.expert) {
    experts = expertOutcomes(dataset, judgements);
    expertDistances = languageDistances(experts, {});
  }
  result.languages = languagesWithDistances(
      settings.expert ? bothKnown(distances, expertDistances) : distances, result.leftOut);
  std::vector<std::string> labels;
  for (std::size_t language : result.languages)
    labels.push_back(dataset.languages[judgements.languages[language]].id);
  result.distances = distancesAmong(distances, result.languages);
  if (!buildLanguageTree(result.distances, labels, settings.method, result.tree, err)) return false;
  // A copy, so that its method can be overwritten: the resampled trees are then built the same way
  // as the tree they support.
  BootstrapRequest bootstrap = settings.bootstrap;
  bootstrap.method = settings.method;
  if (bootstrap.replicates > 0 &&
      !setBootstrapSupport(result.tree, outcomesAmong(verdicts, result.languages), bootstrap, err))
    return false;
  if (!settings.expert) return true;
  // With the expert tree asked for, the languages were chosen on both sets of distances, so no
  // distance among them is unknown here either.
  result.expertDistances = distancesAmong(expertDistances, result.languages);
  result.expertTree.emplace();
  if (!buildLanguageTree(result.expertDistances, labels, settings.method, *result.expertTree, err))
    return false;
  result.robinsonFoulds = normalizedRobinsonFoulds(result.tree, *result.expertTree);
  return true;
}

}  // namespace varlune
