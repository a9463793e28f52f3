// Every way of aligning a word pair, run on the same inputs and giving the
// same record: the plain reference (support/alignment_reference.h), the grid
// of running maxima kept as a baseline, the compact rows the browser aligns
// with and the striped rows of the passes. What a test or a benchmark sets
// one way beside another through.
#pragma once
#include <span>
#include <string>

#include "align/alignment.h"
#include "align/chain_stripes.h"
#include "support/alignment_reference.h"
#include "support/maxima_grid_alignment.h"

namespace varlune::testing {

enum class AlignmentWay { plainReference, maximaGrid, compactRows, stripedRows };
inline constexpr AlignmentWay everyAlignmentWay[] = {
    AlignmentWay::plainReference, AlignmentWay::maximaGrid, AlignmentWay::compactRows,
    AlignmentWay::stripedRows};
// The ways fast enough for the longest words.
inline constexpr AlignmentWay everyFastAlignmentWay[] = {
    AlignmentWay::maximaGrid, AlignmentWay::compactRows, AlignmentWay::stripedRows};

std::string alignmentWayName(AlignmentWay way);

// Each way's work space, kept from pair to pair.
struct AlignmentWays {
  RegionScanAlignment plain;
  MaximaGridWork maxima;
  AlignmentWork compact = newAlignmentWork();
  StripedChains stripes;
};

// The pair aligned the given way into `alignment`.
// REQUIRES: words of at most maxWordLetters letters; for the plain
// reference, short ones (its time grows with the fourth power of their
// length).
void alignWith(AlignmentWay way, const CorrespondenceTable& table, std::span<const Letter> first,
               std::span<const Letter> second, int minimumMatch, AlignmentWays& ways,
               Alignment& alignment);

}  // namespace varlune::testing
