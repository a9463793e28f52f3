// The trace of the best chain over striped rows (align/chain_stripes.h):
// the cells the chain matches, in order, as traceChain finds them over the
// compact rows.
#pragma once
#include <span>

#include "align/chain_stripes.h"
#include "align/chain_trace.h"
#include "align/matched_counting.h"

namespace varlune {

// Each search takes the largest value of the rows and columns after the
// last match, known from the match before it (the first: the grid's
// largest), and finds the first cell that holds it, row by row: the
// region's first cell, else the rest of that cell's lane, else the first
// later lane whose largest value it is. Returns the number of cells written
// to `cells`.
// REQUIRES: `chains` filled for these words by fillStripedChains under
// minimumMatch, the pair at place `pair` of that call; `cells` holds
// min(first.size(), second.size()) entries; a counter started for them.
// With a counter, each match is counted as it is found (the counter's
// finishCounting is left to the caller).
int traceStripes(const StripedChains& chains, int pair, std::span<const Letter> first,
                 std::span<const Letter> second, int minimumMatch, MatchedCell* cells,
                 MatchCounter* counter = nullptr);

}  // namespace varlune
