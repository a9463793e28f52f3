// The edit distance of two words of letter codes: the fewest insertions,
// deletions and substitutions of one letter that turn one into the other
// (Levenshtein's), and the same over the longer word's length.
#pragma once
#include <span>
#include <vector>

#include "text/letter.h"

namespace varlune {

// `row` is work space, reused from call to call.
int editDistance(std::span<const Letter> first, std::span<const Letter> second,
                 std::vector<int>& row);
// 0 to 1; two empty words are 1 apart, as words that share nothing.
double normalizedEditDistance(std::span<const Letter> first, std::span<const Letter> second,
                              std::vector<int>& row);

}  // namespace varlune
