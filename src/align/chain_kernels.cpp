// Compiled once per instruction set through Highway's foreach_target: the
// part between the guards is included again for each of them.
#include <algorithm>
#include <cstring>

#include "align/chain_kernels.h"

// Only instruction sets that the tests can run on the machines at hand are
// built; a processor with AVX-512 takes the AVX2 path.
#ifndef HWY_DISABLED_TARGETS
#define HWY_DISABLED_TARGETS (HWY_AVX3 | HWY_AVX3_DL)
#endif

#include "stats/simd_dispatch.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "align/chain_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace varlune {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Chain values never exceed 255 letters times 99, so they fit signed 16-bit
// lanes, whose comparisons and maxima every instruction set has.
using ChainTag = hn::ScalableTag<std::int16_t>;

// One row's chain values from its scores and the maxima of the row below
// (zero beyond the last column), and the maxima of this row before the
// suffix maximum: each column's larger of its chain value and the maximum
// below it.
void chainRowAndColumnMaxima(const std::uint8_t* similarity, const std::int16_t* below,
                             std::int16_t* chain, std::int16_t* maxima, int columns,
                             std::int16_t minimumMatch) {
  const ChainTag d;
  const hn::Rebind<std::uint8_t, ChainTag> bytes;
  const auto minimum = hn::Set(d, minimumMatch);
  const auto lanes = static_cast<int>(hn::Lanes(d));
  for (int j = 0; j < columns; j += lanes) {
    const auto score = hn::PromoteTo(d, hn::LoadU(bytes, similarity + j));
    const auto successor = hn::LoadU(d, below + j + 1);
    const auto alone = hn::Or(hn::Lt(score, minimum), hn::Lt(successor, minimum));
    const auto value = hn::Add(score, hn::IfThenZeroElse(alone, successor));
    hn::StoreU(value, d, chain + j);
    hn::StoreU(hn::Max(value, hn::LoadU(d, below + j)), d, maxima + j);
  }
}

// The running maximum from the right, eight columns at a time: within a
// block by three shifted maxima, then the block's carry from the right.
void suffixMaxima(std::int16_t* maxima, int columns) {
#if HWY_TARGET == HWY_SCALAR
  std::int16_t right = 0;
  for (int j = columns - 1; j >= 0; --j) right = maxima[j] = std::max(maxima[j], right);
#else
  const hn::Full128<std::int16_t> d;
  constexpr int blockLanes = 8;
  auto carry = hn::Zero(d);
  for (int j = (columns + blockLanes - 1) / blockLanes * blockLanes - blockLanes; j >= 0;
       j -= blockLanes) {
    auto block = hn::LoadU(d, maxima + j);
    block = hn::Max(block, hn::ShiftRightLanes<1>(d, block));
    block = hn::Max(block, hn::ShiftRightLanes<2>(d, block));
    block = hn::Max(block, hn::ShiftRightLanes<4>(d, block));
    block = hn::Max(block, carry);
    hn::StoreU(block, d, maxima + j);
    carry = hn::Broadcast<0>(block);
  }
#endif
}

std::uint16_t FillChainRows(const std::uint8_t* similarity, std::uint16_t* chain,
                            std::size_t stride, int rows, int columns, int minimumMatch,
                            std::uint16_t* maxima) {
  std::memset(maxima, 0, chainMaximaEntries(stride) * sizeof *maxima);
  if (rows <= 0 || columns <= 0) return 0;
  // Signed and unsigned forms of one type may alias.
  auto* below = reinterpret_cast<std::int16_t*>(maxima);
  auto* current = below + stride + chainLaneMultiple;
  const auto minimum = static_cast<std::int16_t>(minimumMatch);
  for (int r = rows - 1; r >= 0; --r) {
    const std::size_t start = static_cast<std::size_t>(r) * stride;
    chainRowAndColumnMaxima(similarity + start, below,
                            reinterpret_cast<std::int16_t*>(chain) + start, current,
                            columns, minimum);
    suffixMaxima(current, columns);
    std::swap(below, current);
  }
  return static_cast<std::uint16_t>(below[0]);
}

int FindInChainRow(const std::uint16_t* row, int from, int to, std::uint16_t value) {
  const ChainTag d;
  const auto lanes = static_cast<int>(hn::Lanes(d));
  const auto wanted = hn::Set(d, static_cast<std::int16_t>(value));
  const auto* entries = reinterpret_cast<const std::int16_t*>(row);
  for (int j = from; j < to; j += lanes) {
    const intptr_t found = hn::FindFirstTrue(d, hn::Eq(hn::LoadU(d, entries + j), wanted));
    if (found >= 0) return j + found < to ? j + static_cast<int>(found) : -1;
  }
  return -1;
}

// Sixteen columns at a time by byte shuffles, each a lookup in one half of
// the table, chosen by the slot's fifth bit; the rest one by one.
void LookUpRow(const std::uint8_t* table, const std::uint8_t* slots, int columns,
               std::uint8_t* row) {
#if HWY_TARGET == HWY_SCALAR
  for (int j = 0; j < columns; ++j) row[j] = table[slots[j]];
#else
  const hn::Full128<std::uint8_t> d;
  const hn::Full128<std::int8_t> signedBytes;
  constexpr int blockLanes = 16;
  const auto low = hn::LoadU(d, table);
  const auto high = hn::LoadU(d, table + blockLanes);
  const auto within = hn::Set(d, blockLanes - 1);
  const auto half = hn::Set(signedBytes, blockLanes);
  int j = 0;
  for (; j + blockLanes <= columns; j += blockLanes) {
    const auto slot = hn::LoadU(d, slots + j);
    const auto inLow = hn::RebindMask(d, hn::Lt(hn::BitCast(signedBytes, slot), half));
    const auto place = hn::And(slot, within);
    const auto value = hn::IfThenElse(inLow, hn::TableLookupBytes(low, place),
                                      hn::TableLookupBytes(high, place));
    hn::StoreU(value, d, row + j);
  }
  for (; j < columns; ++j) row[j] = table[slots[j]];
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace varlune
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace varlune {

VARLUNE_SIMD_EXPORT(FillChainRows);
VARLUNE_SIMD_EXPORT(FindInChainRow);
VARLUNE_SIMD_EXPORT(LookUpRow);

std::size_t chainRowStride(int columns) {
  const auto width = static_cast<std::size_t>(std::max(columns, 1));
  return (width + chainLaneMultiple - 1) / chainLaneMultiple * chainLaneMultiple;
}

std::size_t chainGridEntries(int rows, std::size_t stride) {
  return static_cast<std::size_t>(std::max(rows, 1)) * stride + chainLaneMultiple;
}

// Two rows, each one entry longer than the stride (the successor of the
// last column), rounded to whole vectors.
std::size_t chainMaximaEntries(std::size_t stride) {
  return 2 * (stride + chainLaneMultiple);
}

std::uint16_t fillChainRows(const std::uint8_t* similarity, std::uint16_t* chain,
                            std::size_t stride, int rows, int columns, int minimumMatch,
                            std::uint16_t* maxima) {
  return VARLUNE_SIMD_DISPATCH(FillChainRows)(similarity, chain, stride, rows, columns,
                                             minimumMatch, maxima);
}

int findInChainRow(const std::uint16_t* row, int from, int to, std::uint16_t value) {
  return VARLUNE_SIMD_DISPATCH(FindInChainRow)(row, from, to, value);
}

void lookUpRow(const std::uint8_t* table, const std::uint8_t* slots, int columns,
               std::uint8_t* row) {
  VARLUNE_SIMD_DISPATCH(LookUpRow)(table, slots, columns, row);
}

}  // namespace varlune
#endif  // HWY_ONCE
