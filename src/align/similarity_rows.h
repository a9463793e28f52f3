// The similarity grid of one word pair in compact rows: one row of scores
// per distinct letter of the first word, gathered once and copied to every
// row of that letter.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "align/alignment.h"

namespace varlune {

// Row i (from 0) of `similarity`, `stride` entries from i * stride, gets the
// match score of first[i] against each letter of `second`, then zeros up to
// the stride. A letter without a place in the table scores 0.
// REQUIRES: both words at most maxWordLetters letters; stride >=
// second.size(); similarity holds first.size() * stride entries.
void fillSimilarityRows(const CorrespondenceTable& table, std::span<const Letter> first,
                        std::span<const Letter> second, std::uint8_t* similarity,
                        std::size_t stride);

}  // namespace varlune
