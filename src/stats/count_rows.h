// The inner loops of the first pass, built for several instruction sets and
// chosen at run time as the alignment's loops are (align/chain_kernels.h):
// a word's histogram, and a histogram added to rows of the counts, times
// each row's own number. Whole numbers add up the same on every
// instruction set.
#pragma once
#include <cstddef>
#include <cstdint>


namespace varlune {

// A width that is a multiple of this is added in whole vectors on every
// instruction set.
constexpr std::size_t countRowMultiple = 8;

// For each r below `rowCount`, adds times[r] * histogram[k] to
// counts[rows[r] * stride + offset + k] for k from 0 to width - 1.
// REQUIRES: offset + width <= stride; every row < the counts' rows.
void addScaledHistogramToRows(std::uint32_t* counts, std::size_t stride,
                              const std::uint16_t* rows, const std::uint32_t* times,
                              std::size_t rowCount, const std::uint32_t* histogram,
                              std::size_t offset, std::size_t width);

// The most index values one histogram spans.
constexpr std::size_t histogramSpan = 256;

// The histogram of a word's letters as indexes: a letter's index is the
// letter, or `sink` for any letter from sink up. `indexes` gets each index
// that occurs, once, in order, and `times` how often it does; returns how
// many occur.
// REQUIRES: every index less `offset` below width <= histogramSpan; both
// outputs hold width entries.
int takeIndexHistogram(const std::uint16_t* word, std::size_t length, std::size_t sink,
                       std::size_t offset, std::size_t width, std::uint16_t* indexes,
                       std::uint32_t* times);

}  // namespace varlune
