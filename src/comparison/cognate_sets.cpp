/*
 * Groups the words of each concept into cognate sets and aligns each set. findCognateSets lists
 * the concepts that have words, then runs two stages over them on threads: the first computes the
 * distances between members and, under UPGMA, the sets; the second aligns the sets. Infomap, when
 * chosen, fills in the sets between the two stages. Each step reads what the earlier ones left for
 * the same concept, so their order must stay.
 */
#include "comparison/cognate_sets.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <new>
#include <system_error>
#include <thread>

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
      // At a threshold of 0.5, a distance of 0.3 makes a link of weight 0.7 and a distance of 0.6
      // makes none. The floor of 1e-6 keeps the weight above zero when the distance reaches 1.
      if (isKnownDistance(distance) && distance <= threshold)
        edges.push_back({i, j, std::max(1 - distance, 1e-6)});
    }
  }
  return edges;
}

// The words of one set aligned; rows go to their members' places.
void alignSet(const DatasetJudgements& judgements, ConceptCognates& found,
              const ItemDistances& distances, std::uint32_t set) {
  // Holds places in the concept's member list, not language numbers. Below, a and b index this
  // list, while first and second are the languages found through it.
  std::vector<std::size_t> inSet;
  for (std::size_t m = 0; m < found.members.size(); ++m)
    if (found.sets[m] == set) inSet.push_back(m);
  SetAlignmentInput input;
  input.distances = distancesAmong(distances, inSet);
  // One entry per pair of words in the set; a pair with no place for this concept keeps an empty
  // one.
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

enum class ConceptStage { distancesAndSets, alignments };

// The concepts shared out among threads, each result in its concept's place.
struct ConceptJob {
  // These three are borrowed. They stay valid for the workers because runConceptStage joins its
  // threads before it returns.
  const DatasetJudgements* judgements = nullptr;
  const ClusterSettings* settings = nullptr;
  std::vector<ConceptCognates>* cognates = nullptr;
  // Kept after the first stage, since both Infomap's links and the alignments read them.
  std::vector<ItemDistances> distances;  // per concept
  ConceptStage stage = ConceptStage::distancesAndSets;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> memoryRanOut{false};
};

void doConceptStage(ConceptJob& job, std::size_t k) {
  ConceptCognates& found = (*job.cognates)[k];
  if (job.stage == ConceptStage::distancesAndSets) {
    job.distances[k] = memberDistances(*job.judgements, found.conceptIndex, found.members);
    // Under Infomap the sets stay empty here, and findCognateSets fills them before the second
    // stage.
    if (job.settings->method == ClusterMethod::upgma)
      found.sets = averageLinkageSets(job.distances[k], job.settings->threshold);
    return;
  }
  found.alignments.assign(found.members.size(), {});
  // Relies on the sets being filled: with none, setCount gives 0 and nothing would be aligned.
  for (std::uint32_t set = 0; set < setCount(found); ++set) alignSet(*job.judgements, found, job.distances[k], set);
}

void doConceptStageWhileAny(ConceptJob& job) {
  for (;;) {
    const std::size_t k = job.next.fetch_add(1, std::memory_order_relaxed);
    // Once one thread has run out of memory, the others stop at their next claim instead of
    // working on a result that will be thrown away.
    if (k >= job.cognates->size() || job.memoryRanOut.load()) return;
    try {
      doConceptStage(job, k);
    } catch (const std::bad_alloc&) {
      job.memoryRanOut.store(true);
    }
  }
}

void runConceptStage(ConceptJob& job, int threadCount) {
  // One job serves both stages, so the counter must go back to 0; otherwise the second stage would
  // find no concept left to claim.
  job.next.store(0);
  std::vector<std::thread> workers;
  const std::size_t threads = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(threadCount, 1)), 1,
                                                      std::max<std::size_t>(job.cognates->size(), 1));
  try {
    for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(doConceptStageWhileAny, std::ref(job));
  } catch (const std::system_error&) {
    // Fewer threads: those started and this one share the concepts.
  }
  doConceptStageWhileAny(job);
  // Joining comes before the throw below, because destroying a thread that is still joinable ends
  // the process.
  for (std::thread& worker : workers) worker.join();
  // Told on the caller's thread, as memory running out anywhere else is.
  if (job.memoryRanOut.load()) throw std::bad_alloc();
}

}  // namespace

std::string_view clusterMethodName(ClusterMethod method) {
  return method == ClusterMethod::infomap ? "infomap" : "upgma";
}

bool parseClusterMethod(std::string_view name, ClusterMethod& method) {
  // Compares against clusterMethodName, so the spellings live in one place. An unknown name leaves
  // `method` as it was.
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
      // Pairs without a place for this concept keep the unknown distance they started with.
      const auto place = sharedConceptPlace(pair, conceptIndex);
      if (place) setDistance(distances, a, b, pair.distances[*place]);
    }
  }
  return distances;
}

std::size_t setCount(const ConceptCognates& cognates) {
  // The numbers run from 0 without gaps, so the highest plus one is the count: sets 0, 1, 0, 2
  // give 3. An empty list has no highest element to read, hence the check.
  return cognates.sets.empty() ? 0 : *std::max_element(cognates.sets.begin(), cognates.sets.end()) + 1;
}

bool findCognateSets(const DatasetJudgements& judgements, const ClusterSettings& settings,
                     std::vector<ConceptCognates>& cognates) {
  cognates.clear();
  // Taken from the first language; membersOf reads every language's list with the same index, so
  // all must be as long.
  const std::size_t conceptCount = judgements.words.empty() ? 0 : judgements.words[0].chosenForm.size();
  for (std::uint32_t conceptIndex = 0; conceptIndex < conceptCount; ++conceptIndex) {
    ConceptCognates found;
    found.conceptIndex = conceptIndex;
    found.members = membersOf(judgements, conceptIndex);
    // Concepts without a word are skipped, so a position in `cognates` can differ from the
    // concept's index. The job's distances go by position.
    if (!found.members.empty()) cognates.push_back(std::move(found));
  }
  ConceptJob job;
  job.judgements = &judgements;
  job.settings = &settings;
  job.cognates = &cognates;
  job.distances.resize(cognates.size());
  job.stage = ConceptStage::distancesAndSets;
  runConceptStage(job, settings.threads);
  // igraph's random numbers serve the whole process: Infomap runs on this
  // thread alone, concept after concept.
  if (settings.method == ClusterMethod::infomap) {
    for (std::size_t k = 0; k < cognates.size(); ++k) {
      ConceptCognates& found = cognates[k];
      // The seed depends on the concept's index and not on the runs before it: seed 1 and concept
      // 4 give 1000007.
      if (!infomapSets(static_cast<std::uint32_t>(found.members.size()),
                       linksWithin(job.distances[k], settings.threshold),
                       settings.seed * 1000003u + found.conceptIndex, found.sets))
        return false;
    }
  }
  job.stage = ConceptStage::alignments;
  runConceptStage(job, settings.threads);
  return true;
}

}  // namespace varlune
