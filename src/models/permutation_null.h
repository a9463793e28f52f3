// The chance model of a language pair: the second language's meanings are
// shuffled (models/shuffles.h), the model's own score is computed anew on
// each shuffled pairing (its passes learnt from that pairing, as from the
// real one), and the scores of those pairs, unrelated by construction, are
// the null that a real pair's score is read against:
//   p = (1 + shuffled pairs scoring at least as high) / (1 + shuffled pairs).
// Kessler's test of the two languages sets the number of real pairs with
// p < alpha against that number in each shuffled pairing:
//   p = (1 + pairings with at least as many) / (1 + pairings);
// the sound model's variant of it is in models/language_test.h.
#pragma once
#include <cstdint>
#include <vector>

namespace varlune {

// The scores of every shuffled pairing: pairing k's score of word pair i at
// [k * wordPairs + i], the second language's word it was paired with (from
// 0) at the same place, and all the scores in ascending order.
struct PermutationNull {
  int wordPairs = 0;
  int permutations = 0;
  std::vector<double> scores;
  std::vector<int> partners;
  std::vector<double> ascending;
};

// Sorts the scores into `ascending`, once they are all in.
void finishNull(PermutationNull& null);

// The p of a score against the null; NaN when the null holds no score.
double nullPValue(const PermutationNull& null, double score);

// Kessler's test: the p of `relatedCount` real pairs with p < alpha, against
// the same count in each shuffled pairing; NaN without a pairing.
double languagePValue(const PermutationNull& null, int relatedCount, double alpha);


}  // namespace varlune
