// Compiled once per instruction set through Highway's foreach_target, as
// align/chain_kernels.cpp is.
#include "stats/count_rows.h"

#include <cstring>

#ifndef HWY_DISABLED_TARGETS
#define HWY_DISABLED_TARGETS (HWY_AVX3 | HWY_AVX3_DL)
#endif

#include "stats/simd_dispatch.h"

#undef HWY_TARGET_INCLUDE
// foreach_target includes this path again for each further instruction set, so it must name this
// very file.
#define HWY_TARGET_INCLUDE "stats/count_rows.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace varlune {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void AddScaledHistogramToRows(std::uint32_t* counts, std::size_t stride,
                              const std::uint16_t* rows, const std::uint32_t* times,
                              std::size_t rowCount, const std::uint32_t* histogram,
                              std::size_t offset, std::size_t width) {
  const hn::ScalableTag<std::uint32_t> d;
  const std::size_t lanes = hn::Lanes(d);
  // With 8 lanes and a width of 20, 16 cells are added in vectors and the last 4 singly.
  const std::size_t whole = width / lanes * lanes;
  for (std::size_t r = 0; r < rowCount; ++r) {
    std::uint32_t* row = counts + rows[r] * stride + offset;
    const auto factor = hn::Set(d, times[r]);
    std::size_t k = 0;
    // Unaligned loads and stores, because offset and stride may start a row's span at any cell.
    for (; k < whole; k += lanes)
      hn::StoreU(hn::Add(hn::LoadU(d, row + k), hn::Mul(factor, hn::LoadU(d, histogram + k))), d,
                 row + k);
    // A whole vector here would touch cells past width, and in the last row possibly memory past
    // the end of the counts.
    for (; k < width; ++k) row[k] += times[r] * histogram[k];
  }
}

// Counted in four banks of bytes, by position, so that a run of one letter
// does not chain every increment through one counter (a word holds at
// most 255 letters, so a byte holds any count); the indexes that occur are
// then found sixteen at a time.
int TakeIndexHistogram(const std::uint16_t* word, std::size_t length, std::size_t sink,
                       std::size_t offset, std::size_t width, std::uint16_t* indexes,
                       std::uint32_t* times) {
  constexpr std::size_t block = 16;
  // Each bank is 272 bytes, 17 blocks of 16, so all four start aligned as the aligned loads below
  // need.
  alignas(16) std::uint8_t banks[4][histogramSpan + block];
  // Rounded up to whole blocks, since the search reads whole blocks: for a width of 20, 32 bytes
  // are cleared, and the 12 beyond the width stay zero and are never taken as letters.
  const std::size_t whole = (width + block - 1) / block * block;
  for (std::uint8_t* bank : banks) std::memset(bank, 0, whole);
  auto place = [&](std::uint16_t letter) {
    // With sink 30 and offset 10, letter 12 goes to place 2 and letter 500 to place 20. An index
    // below offset would wrap round to a huge place, hence the header's requirement.
    return (letter < sink ? letter : sink) - offset;
  };
  std::size_t k = 0;
  for (; k + 4 <= length; k += 4) {
    ++banks[0][place(word[k])];
    ++banks[1][place(word[k + 1])];
    ++banks[2][place(word[k + 2])];
    ++banks[3][place(word[k + 3])];
  }
  // At most three letters are left, and k is a multiple of 4 here, so they go on from bank 0.
  for (; k < length; ++k) ++banks[k % 4][place(word[k])];
  int distinct = 0;
#if HWY_TARGET == HWY_SCALAR
  // The scalar target has no 16-byte vectors, so each place is tested singly; the results and
  // their order are the same.
  for (std::size_t i = 0; i < width; ++i) {
    const std::uint32_t count = std::uint32_t{banks[0][i]} + banks[1][i] + banks[2][i] + banks[3][i];
    if (count == 0) continue;
    indexes[distinct] = static_cast<std::uint16_t>(offset + i);
    times[distinct++] = count;
  }
#else
  const hn::Full128<std::uint8_t> d;
  for (std::size_t i = 0; i < whole; i += block) {
    // Or is nonzero exactly where some bank counted the letter, with no sum that could overflow a
    // byte.
    const auto any = hn::Or(hn::Or(hn::Load(d, banks[0] + i), hn::Load(d, banks[1] + i)),
                            hn::Or(hn::Load(d, banks[2] + i), hn::Load(d, banks[3] + i)));
    // Only the first two bytes are used, one bit per lane, but Highway may write up to eight.
    std::uint8_t bits[8] = {};
    hn::StoreMaskBits(d, hn::Ne(any, hn::Zero(d)), bits);
    unsigned occurring = bits[0] | (unsigned{bits[1]} << 8);
    while (occurring != 0) {
      // Lowest bit first, so indexes come out ascending; addBySpan relies on this when it takes
      // the first and last as the ends of the span. With offset 10, bit 3 of the block at 16 gives
      // index 29.
      const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(occurring));
      occurring &= occurring - 1;
      indexes[distinct] = static_cast<std::uint16_t>(offset + at);
      times[distinct++] = std::uint32_t{banks[0][at]} + banks[1][at] + banks[2][at] + banks[3][at];
    }
  }
#endif
  return distinct;
}

}  // namespace HWY_NAMESPACE
}  // namespace varlune
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace varlune {

// HWY_ONCE holds in just one of the repeated inclusions, so the exports and the two plain
// functions are defined a single time, after every target's own version.
VARLUNE_SIMD_EXPORT(AddScaledHistogramToRows);
VARLUNE_SIMD_EXPORT(TakeIndexHistogram);

int takeIndexHistogram(const std::uint16_t* word, std::size_t length, std::size_t sink,
                       std::size_t offset, std::size_t width, std::uint16_t* indexes,
                       std::uint32_t* times) {
  return VARLUNE_SIMD_DISPATCH(TakeIndexHistogram)(word, length, sink, offset, width, indexes,
                                                  times);
}

void addScaledHistogramToRows(std::uint32_t* counts, std::size_t stride,
                              const std::uint16_t* rows, const std::uint32_t* times,
                              std::size_t rowCount, const std::uint32_t* histogram,
                              std::size_t offset, std::size_t width) {
  VARLUNE_SIMD_DISPATCH(AddScaledHistogramToRows)(counts, stride, rows, times, rowCount,
                                                 histogram, offset, width);
}

}  // namespace varlune
#endif  // HWY_ONCE
