// Kessler's permutation test of two languages: how many of their word pairs
// are alike beyond chance, against the same count in each shuffled pairing,
//   p = (1 + pairings with at least as many) / (1 + pairings).
// A pair counts when its p, read against the shuffled pairs whose two words
// are as long as its own, is below languageTestLevel. Words of the same
// meaning tend to be alike in length in any two languages (short words for
// "I", "two", "eye"), and shuffling the meanings breaks that: read against
// all shuffled pairs, the real pairs of two unrelated languages come out a
// little more alike than chance. Read against pairs of the same lengths,
// they do not. Where fewer than 1 / level shuffled pairs have the pair's two
// lengths, which a p below the level needs, those of lengths within one
// letter are added, then within two, and so on.
// The strict level keeps to the marked likenesses that regular sound
// correspondences give cognates, where chance likenesses, sound-symbolic
// words and a few borrowings give many moderate ones.
#pragma once
#include <vector>

#include "models/permutation_null.h"

namespace varlune {

// The p below which a word pair counts in the test.
constexpr double languageTestLevel = 0.01;

// The number of letters of each word of a run, per word pair (from 0).
struct WordLengths {
  std::vector<int> first;
  std::vector<int> second;
};

// The test's p; NaN without a pairing.
// REQUIRES: realScores, lengths.first and lengths.second hold one value per
// word pair of the null (null.wordPairs); the null's partners index the
// second language's words; 0 < level < 1.
double lengthConditionedLanguagePValue(const PermutationNull& null,
                                       const std::vector<double>& realScores,
                                       const WordLengths& lengths,
                                       double level = languageTestLevel);

}  // namespace varlune
