// The cognate sets found, word by word, as the outputs write them: each
// chosen word with its set's ID (the concept's ID, "-" and the set's number
// from 1), a number for the set unique in the dataset (from 1, for EDICTOR's
// COGID), its letters and its row of the set's alignment.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cldf/dataset.h"
#include "cldf/wordlist_writer.h"
#include "comparison/cognate_sets.h"

namespace varlune {

constexpr const char* alignmentGapToken = "-";

struct WordCognate {
  std::uint32_t form = 0;       // index into Dataset::forms
  std::uint32_t language = 0;   // position among the chosen languages
  std::uint32_t conceptIndex = 0;
  std::string cognatesetId;
  std::uint32_t cognatesetNumber = 0;
  std::vector<std::string> letters;
  std::vector<std::string> alignment;  // letters and alignmentGapToken
};

// In FormTable order.
std::vector<WordCognate> wordCognatesOf(const Dataset& dataset, const DatasetJudgements& judgements,
                                        const std::vector<ConceptCognates>& cognates);

// Tokens joined by single spaces.
std::string joinedTokens(const std::vector<std::string>& tokens);

// The concept's name, or its ID when it has none.
std::string shownConceptName(const Concept& meaning);

// The records of the CognateTable and the CognatesetTable, sets in the order
// of their numbers.
CognateTables cognateTablesOf(const Dataset& dataset, const std::vector<WordCognate>& words,
                              const std::string& detectionMethod, const std::string& alignmentMethod);

}  // namespace varlune
