// The false discovery rate of many tests at once: of the word pairs of a
// language pair taken as related, how many may be chance. Each p gets its q,
// the least rate at which it would be taken (Benjamini and Hochberg's
// step-up), times the share of pairs that are chance, as estimated from the
// p's themselves (Storey's, with lambda 0.5: twice the share of p above 0.5,
// at most 1). Where the languages are unrelated nearly every p is chance and
// q stays near p times the pairs; where they are close, few are and q falls.
#pragma once
#include <vector>

namespace varlune {

// Twice the share of p above 0.5, from 1 / count up to 1; 1 for no p.
double chanceShareOf(const std::vector<double>& pValues);

// The q of each p, in the same order.
std::vector<double> qValuesOf(const std::vector<double>& pValues);

}  // namespace varlune
