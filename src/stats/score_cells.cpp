// Compiled once per instruction set through Highway's foreach_target, as
// stats/count_rows.cpp is.
#include "stats/score_cells.h"

#include <algorithm>

#include "stats/scores.h"

#ifndef HWY_DISABLED_TARGETS
#define HWY_DISABLED_TARGETS (HWY_AVX3 | HWY_AVX3_DL)
#endif

#include "stats/simd_dispatch.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "stats/score_cells.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#ifndef VARLUNE_SCORE_CELLS_ONCE
#define VARLUNE_SCORE_CELLS_ONCE
namespace varlune {
namespace {

// The normal table as doubles, for the vector lanes to read.
struct PercentsAsDoubles {
  alignas(64) double values[260];
  PercentsAsDoubles() {
    for (std::size_t i = 0; i < 260; ++i) values[i] = normalPercentTable[i];
  }
};
const PercentsAsDoubles percentsAsDoubles;

}  // namespace
}  // namespace varlune
#endif

HWY_BEFORE_NAMESPACE();
namespace varlune {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// x rounded half away from zero, for x >= 0: the truncation, and one more
// where the rest is a half or more (as roundHalfAway decides it).
template <class D, class V>
V RoundHalfUp(D d, V x) {
  const V whole = hn::Trunc(x);
  return hn::IfThenElse(hn::Ge(hn::Sub(x, whole), hn::Set(d, 0.5)), hn::Add(whole, hn::Set(d, 1.0)),
                        whole);
}

// The arithmetic of the plain pairScore, lane by lane, in the same order.
void ScoreCellRun(const ScoredRow& row, const double* columnTotals, const std::uint32_t* counts,
                  std::size_t cells, std::uint8_t* scores) {
  const hn::ScalableTag<double> d;
  const hn::RebindToSigned<decltype(d)> di;
  const std::size_t lanes = hn::Lanes(d);
  const auto twiceGrand = hn::Set(d, 2.0 * row.grand);
  const auto rowTotal = hn::Set(d, row.row);
  const auto one = hn::Set(d, 1.0);
  const auto two = hn::Set(d, 2.0);
  const auto ten = hn::Set(d, 10.0);
  const auto hundred = hn::Set(d, 100.0);
  const auto varianceFloor = hn::Set(d, 0.16);
  const auto scaledCap = hn::Set(d, 25.0);
  const auto zero = hn::Zero(d);
  HWY_ALIGN double rounded[HWY_MAX_BYTES / sizeof(double)];
  for (std::size_t k = 0; k < cells; k += lanes) {
    const std::size_t here = std::min(lanes, cells - k);
    HWY_ALIGN double columnLanes[HWY_MAX_BYTES / sizeof(double)];
    HWY_ALIGN double countLanes[HWY_MAX_BYTES / sizeof(double)];
    for (std::size_t l = 0; l < lanes; ++l) {
      // Lanes past the run take a harmless cell (a count of 0 in a column
      // like the first).
      columnLanes[l] = l < here ? columnTotals[k + l] : columnTotals[k];
      countLanes[l] = l < here ? static_cast<double>(counts[k + l]) : 0.0;
    }
    const auto column = hn::Load(d, columnLanes);
    const auto n = hn::Load(d, countLanes);
    const auto sum = hn::Add(rowTotal, column);
    const auto expected = hn::Div(sum, twiceGrand);
    const auto observed = hn::Div(hn::Add(hn::Div(n, rowTotal), hn::Div(n, column)), two);
    const auto variance = hn::Max(hn::Mul(hn::Sub(one, observed), observed), varianceFloor);
    const auto standardError = hn::Sqrt(hn::Div(hn::Mul(two, variance), sum));
    const auto z = hn::Div(hn::Sub(observed, expected), standardError);
    const auto scaled = hn::Min(hn::Mul(ten, hn::Abs(z)), scaledCap);
    const auto tenths = hn::Trunc(scaled);
    const auto hundredths = RoundHalfUp(d, hn::Mul(ten, hn::Sub(scaled, tenths)));
    const auto index = hn::ConvertTo(di, hn::Add(hn::Mul(ten, tenths), hundredths));
    const auto read = hn::GatherIndex(d, percentsAsDoubles.values, index);
    const auto percent = hn::IfThenElse(hn::Lt(z, zero), hn::Sub(hundred, read), read);
    const auto lowered = RoundHalfUp(d, hn::Mul(hn::Div(percent, n), hn::Sub(n, one)));
    hn::Store(hn::IfThenElse(hn::Eq(n, zero), percent, lowered), d, rounded);
    for (std::size_t l = 0; l < here; ++l) scores[k + l] = static_cast<std::uint8_t>(rounded[l]);
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace varlune
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace varlune {

VARLUNE_SIMD_EXPORT(ScoreCellRun);

void scoreCellRun(const ScoredRow& row, const double* columnTotals,
                  const std::uint32_t* counts, std::size_t cells, std::uint8_t* scores) {
  VARLUNE_SIMD_DISPATCH(ScoreCellRun)(row, columnTotals, counts, cells, scores);
}

}  // namespace varlune
#endif  // HWY_ONCE
