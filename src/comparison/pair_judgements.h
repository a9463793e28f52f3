// What the cognate sets and the trees are made from: for every two chosen
// languages of a dataset, every concept both have a word for, how far apart
// the two words are, whether they are judged related, and which of their
// letters the alignment matched.
#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cldf/word_choice.h"
#include "comparison/multiple_alignment.h"

namespace varlune {

// One language pair: its shared concepts in dataset order, and per concept
// the two words' distance (0 alike to 1 unlike), verdict and matched letters
// (the first language's letter first).
struct LanguagePairJudgements {
  // The p of "these two languages are related by chance" where the model
  // gives one; NaN otherwise.
  double languagePValue = std::numeric_limits<double>::quiet_NaN();
  std::vector<std::uint32_t> concepts;
  std::vector<float> distances;
  std::vector<std::uint8_t> related;       // 1 judged related
  std::vector<std::uint32_t> matchStarts{0};  // per concept: its matches from here to the next
  std::vector<MatchedLetters> matches;
};

// The words' place among a pair's concepts, or none when one of the two has
// no word for it.
std::optional<std::size_t> sharedConceptPlace(const LanguagePairJudgements& pair,
                                              std::uint32_t conceptIndex);

struct DatasetJudgements {
  std::vector<std::uint32_t> languages;  // dataset indices, in the order chosen
  std::vector<LanguageWords> words;      // per chosen language
  // Per chosen language, per concept: the chosen word's letters as written.
  std::vector<std::vector<std::vector<std::string>>> letters;
  // Per two chosen languages, at itemPairIndex over the chosen languages.
  std::vector<LanguagePairJudgements> pairs;
};

// REQUIRES: first != second, both chosen languages' positions.
const LanguagePairJudgements& pairJudgements(const DatasetJudgements& judgements,
                                             std::size_t first, std::size_t second);

// The matched letters of the two chosen languages' words at a place of their
// pair, with the first given language's letter first.
std::vector<MatchedLetters> matchesBetween(const DatasetJudgements& judgements, std::size_t first,
                                           std::size_t second, std::size_t place);

}  // namespace varlune
