// Compiled once per instruction set through Highway's foreach_target, as
// align/chain_kernels.cpp is.
#include "stats/count_rows.h"

#ifndef HWY_DISABLED_TARGETS
#define HWY_DISABLED_TARGETS (HWY_AVX3 | HWY_AVX3_DL)
#endif

#undef HWY_TARGET_INCLUDE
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
  const std::size_t whole = width / lanes * lanes;
  for (std::size_t r = 0; r < rowCount; ++r) {
    std::uint32_t* row = counts + rows[r] * stride + offset;
    const auto factor = hn::Set(d, times[r]);
    std::size_t k = 0;
    for (; k < whole; k += lanes)
      hn::StoreU(hn::Add(hn::LoadU(d, row + k), hn::Mul(factor, hn::LoadU(d, histogram + k))), d,
                 row + k);
    for (; k < width; ++k) row[k] += times[r] * histogram[k];
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace varlune
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace varlune {

HWY_EXPORT(AddScaledHistogramToRows);

void addScaledHistogramToRows(std::uint32_t* counts, std::size_t stride,
                              const std::uint16_t* rows, const std::uint32_t* times,
                              std::size_t rowCount, const std::uint32_t* histogram,
                              std::size_t offset, std::size_t width) {
  HWY_DYNAMIC_DISPATCH(AddScaledHistogramToRows)(counts, stride, rows, times, rowCount,
                                                 histogram, offset, width);
}

}  // namespace varlune
#endif  // HWY_ONCE
