#include "comparison/cognate_sets.h"

#include <algorithm>

#include "comparison/average_linkage.h"
#include "comparison/infomap_sets.h"

namespace varlune {

namespace {

std::vector<std::uint32_t> membersOf(const DatasetJudgements& judgements,
                                     std::uint32_t conceptIndex) {
  std::vector<std::uint32_t> members;
  for (std::uint32_t language = 0; language < judgements.words.size(); ++language) {
    if (judgements.words[language].chosenForm[conceptIndex] != noForm) members.push_back(language);
  }
  return members;
}

std::vector<WeightedEdge> linksWithin(const ItemDistances& distances, double threshold) {
  std::vector<WeightedEdge> edges;
  for (std::uint32_t i = 0; i < distances.count; ++i) {
    for (std::uint32_t j = i + 1; j < distances.count; ++j) {
      const double distance = distanceBetween(distances, i, j);
      if (isKnownDistance(distance) && distance <= threshold)
        edges.push_back({i, j, std::max(1 - distance, 1e-6)});
    }
  }
  return edges;
}

// The words of one set aligned; rows go to their members' places.
void alignSet(const DatasetJudgements& judgements, ConceptCognates& found,
              const ItemDistances& distances, std::uint32_t set) {
  std::vector<std::size_t> inSet;
  for (std::size_t m = 0; m < found.members.size(); ++m)
    if (found.sets[m] == set) inSet.push_back(m);
  SetAlignmentInput input;
  input.distances = distancesAmong(distances, inSet);
  input.matches.assign(input.distances.values.size(), {});
  for (std::size_t a = 0; a < inSet.size(); ++a) {
    const std::uint32_t first = found.members[inSet[a]];
    input.letterCounts.push_back(
        static_cast<std::uint32_t>(judgements.letters[first][found.conceptIndex].size()));
    for (std::size_t b = a + 1; b < inSet.size(); ++b) {
      const std::uint32_t second = found.members[inSet[b]];
      const auto place = sharedConceptPlace(pairJudgements(judgements, first, second), found.conceptIndex);
      if (place)
        input.matches[itemPairIndex(inSet.size(), a, b)] =
            matchesBetween(judgements, first, second, *place);
    }
  }
  const std::vector<std::vector<std::int32_t>> rows = alignCognateSet(input);
  for (std::size_t a = 0; a < inSet.size(); ++a) found.alignments[inSet[a]] = rows[a];
}

}  // namespace

std::string_view clusterMethodName(ClusterMethod method) {
  return method == ClusterMethod::infomap ? "infomap" : "upgma";
}

bool parseClusterMethod(std::string_view name, ClusterMethod& method) {
  for (ClusterMethod candidate : {ClusterMethod::upgma, ClusterMethod::infomap}) {
    if (name == clusterMethodName(candidate)) {
      method = candidate;
      return true;
    }
  }
  return false;
}

ItemDistances memberDistances(const DatasetJudgements& judgements, std::uint32_t conceptIndex,
                              const std::vector<std::uint32_t>& members) {
  ItemDistances distances = unknownItemDistances(members.size());
  for (std::size_t a = 0; a < members.size(); ++a) {
    for (std::size_t b = a + 1; b < members.size(); ++b) {
      const LanguagePairJudgements& pair = pairJudgements(judgements, members[a], members[b]);
      const auto place = sharedConceptPlace(pair, conceptIndex);
      if (place) setDistance(distances, a, b, pair.distances[*place]);
    }
  }
  return distances;
}

std::size_t setCount(const ConceptCognates& cognates) {
  return cognates.sets.empty() ? 0 : *std::max_element(cognates.sets.begin(), cognates.sets.end()) + 1;
}

bool findCognateSets(const DatasetJudgements& judgements, const ClusterSettings& settings,
                     std::vector<ConceptCognates>& cognates) {
  cognates.clear();
  const std::size_t conceptCount = judgements.words.empty() ? 0 : judgements.words[0].chosenForm.size();
  for (std::uint32_t conceptIndex = 0; conceptIndex < conceptCount; ++conceptIndex) {
    ConceptCognates found;
    found.conceptIndex = conceptIndex;
    found.members = membersOf(judgements, conceptIndex);
    if (found.members.empty()) continue;
    const ItemDistances distances = memberDistances(judgements, conceptIndex, found.members);
    if (settings.method == ClusterMethod::upgma) {
      found.sets = averageLinkageSets(distances, settings.threshold);
    } else if (!infomapSets(static_cast<std::uint32_t>(found.members.size()),
                            linksWithin(distances, settings.threshold),
                            settings.seed * 1000003u + conceptIndex, found.sets)) {
      return false;
    }
    found.alignments.assign(found.members.size(), {});
    for (std::uint32_t set = 0; set < setCount(found); ++set)
      alignSet(judgements, found, distances, set);
    cognates.push_back(std::move(found));
  }
  return true;
}

}  // namespace varlune
