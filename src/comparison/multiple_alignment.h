// A cognate set aligned as a whole: its words in columns, a gap where a word
// has no letter. Built progressively along the set's own guide tree (average
// linkage of the words' distances): at each join the two groups' columns are
// aligned so that as many letter pairs as possible stand in one column that
// the pairwise alignments of their words matched (the pairwise alignments
// made consistent), a column of one group against a gap costing nothing.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "comparison/item_distances.h"

namespace varlune {

// Two letters matched by a pairwise alignment: their positions (from 0) in
// the first and in the second word.
using MatchedLetters = std::pair<std::uint16_t, std::uint16_t>;

struct SetAlignmentInput {
  std::vector<std::uint32_t> letterCounts;  // per word of the set
  ItemDistances distances;                  // between the words, for the guide tree
  // Per two words i < j, at itemPairIndex(words, i, j): the letters their
  // pairwise alignment matched, in increasing order on both sides.
  std::vector<std::vector<MatchedLetters>> matches;
};

constexpr std::int32_t alignmentGap = -1;

// Per word, per column: the position of its letter there, or alignmentGap.
// Every word's letters appear once each, in order; no column is all gaps.
// REQUIRES: input.distances.count == input.letterCounts.size(); matches sized
// for every pair, with positions below the words' letter counts.
std::vector<std::vector<std::int32_t>> alignCognateSet(const SetAlignmentInput& input);

}  // namespace varlune
