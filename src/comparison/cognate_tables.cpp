/*
 * Flattens the sets of each concept into one record per word, then turns those records into the
 * rows of two tables. wordCognatesOf numbers the sets across all concepts and sorts the words by
 * form. cognateTablesOf uses those numbers to find a word's set again while it counts the set's
 * words.
 */
#include "comparison/cognate_tables.h"

#include <algorithm>

namespace varlune {

std::vector<WordCognate> wordCognatesOf(const Dataset& dataset, const DatasetJudgements& judgements,
                                        const std::vector<ConceptCognates>& cognates) {
  std::vector<WordCognate> words;
  std::uint32_t numbered = 0;
  for (const ConceptCognates& found : cognates) {
    const std::string& conceptId = dataset.concepts[found.conceptIndex].id;
    for (std::size_t m = 0; m < found.members.size(); ++m) {
      WordCognate word;
      const std::uint32_t language = found.members[m];
      word.form = static_cast<std::uint32_t>(judgements.words[language].chosenForm[found.conceptIndex]);
      word.language = language;
      word.conceptIndex = found.conceptIndex;
      word.cognatesetId = conceptId + "-" + std::to_string(found.sets[m] + 1);
      // `numbered` is the count of sets in earlier concepts: after a concept with 3 sets, set 0 of
      // the next one gets number 4, while its ID ends in "-1".
      word.cognatesetNumber = numbered + found.sets[m] + 1;
      word.letters = judgements.letters[language][found.conceptIndex];
      // A cell is a position in the word's letters or the gap mark: letters p, a with cells 0,
      // gap, 1 become p, -, a.
      for (std::int32_t cell : found.alignments[m])
        word.alignment.push_back(cell == alignmentGap ? alignmentGapToken
                                                      : word.letters[static_cast<std::size_t>(cell)]);
      words.push_back(std::move(word));
    }
    numbered += static_cast<std::uint32_t>(setCount(found));
  }
  std::sort(words.begin(), words.end(),
            [](const WordCognate& a, const WordCognate& b) { return a.form < b.form; });
  return words;
}

std::string joinedTokens(const std::vector<std::string>& tokens) {
  std::string joined;
  for (const std::string& token : tokens) joined += (joined.empty() ? "" : " ") + token;
  return joined;
}

std::string shownConceptName(const Concept& meaning) {
  return meaning.name.empty() ? meaning.id : meaning.name;
}

CognateTables cognateTablesOf(const Dataset& dataset, const std::vector<WordCognate>& words,
                              const std::string& detectionMethod, const std::string& alignmentMethod) {
  CognateTables tables;
  tables.detectionMethod = detectionMethod;
  tables.alignmentMethod = alignmentMethod;
  // Per set number: its ID, concept and size.
  struct SetSeen {
    const WordCognate* first = nullptr;
    std::size_t words = 0;
  };
  std::vector<SetSeen> sets;
  for (const WordCognate& word : words) {
    const Form& form = dataset.forms[word.form];
    tables.cognates.push_back({form.id, form.form, word.cognatesetId, joinedTokens(word.alignment)});
    // Words come in form order, so a high set number may turn up before lower ones. If 5 comes
    // first, five slots are made and four wait without a word.
    if (sets.size() < word.cognatesetNumber) sets.resize(word.cognatesetNumber);
    SetSeen& seen = sets[word.cognatesetNumber - 1];
    // Points into `words`, which does not change here, so the pointer still holds in the loop
    // below.
    if (seen.first == nullptr) seen.first = &word;
    ++seen.words;
  }
  for (const SetSeen& seen : sets) {
    // A number that none of the given words carries gets no row.
    if (seen.first == nullptr) continue;
    const std::string label = shownConceptName(dataset.concepts[seen.first->conceptIndex]);
    tables.cognatesets.push_back({seen.first->cognatesetId,
                                  label + ": " + std::to_string(seen.words) +
                                      (seen.words == 1 ? " form" : " forms")});
  }
  return tables;
}

}  // namespace varlune
