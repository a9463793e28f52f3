// How far apart two languages are, from their word pairs. Under the program's
// verdict, its calibrated reading and edit distance it is the share of word
// pairs not judged related, as the program's matrix has always made it.
// Under the sound model it is
// how much more alike the word pairs are than chance, measured against the
// language pair's own shuffled pairings:
//   excess = (mean score of the word pairs - mean score of the shuffled
//             pairs) / (score of two identical words - the same chance mean),
//   distance = 1 - excess, held to 0 .. 1,
// and 1 where Kessler's test (models/language_test.h) cannot tell the
// languages from chance at alpha: what unrelated languages share is chance,
// however much of it there is. Measured from the chance level of the
// language pair itself, the distance does not reward two languages for
// short words or a small, shared sound inventory; measured by how alike,
// not by how many pairs pass a level, it keeps telling close dialects apart
// where nearly every pair is alike beyond chance.
#pragma once
#include <vector>

#include "models/permutation_null.h"

namespace varlune {

// 1 - related / shared; NaN for no word pair.
double shareNotRelated(int related, int shared);

// The distance of a calibrated model (above); NaN for no word pair, 1
// without a null or a languages' p. REQUIRES: realScores one per word pair.
double chanceCorrectedDistance(const std::vector<double>& realScores,
                               const PermutationNull& null, double identicalScore,
                               double languagePValue, double alpha);

}  // namespace varlune
