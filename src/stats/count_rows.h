// The inner loop of the first pass, built for several instruction sets and
// chosen at run time as the alignment's loops are (align/chain_kernels.h):
// a histogram added to rows of the count table. Whole numbers add up the
// same on every instruction set.
#pragma once
#include <cstddef>
#include <cstdint>

#include "text/letter.h"

namespace varlune {

// A width that is a multiple of this is added in whole vectors on every
// instruction set.
constexpr std::size_t countRowMultiple = 8;

// For each of the `rowCount` letters in `rows`, adds histogram[k] to
// counts[letter * stride + offset + k] for k from 0 to width - 1.
// REQUIRES: offset + width <= stride; every letter < the table's rows.
void addHistogramToRows(std::uint32_t* counts, std::size_t stride, const Letter* rows,
                        std::size_t rowCount, const std::uint32_t* histogram,
                        std::size_t offset, std::size_t width);

}  // namespace varlune
