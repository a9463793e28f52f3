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
template <class D>
void ScoreVector(D d, double grand, const double* rowTotals, const double* columnTotals,
                 const double* counts, double* rounded) {
  const hn::RebindToSigned<D> di;
  const auto one = hn::Set(d, 1.0);
  const auto two = hn::Set(d, 2.0);
  const auto ten = hn::Set(d, 10.0);
  const auto zero = hn::Zero(d);
  const auto row = hn::LoadU(d, rowTotals);
  const auto column = hn::LoadU(d, columnTotals);
  const auto n = hn::LoadU(d, counts);
  const auto sum = hn::Add(row, column);
  const auto expected = hn::Div(sum, hn::Set(d, 2.0 * grand));
  const auto observed = hn::Div(hn::Add(hn::Div(n, row), hn::Div(n, column)), two);
  const auto variance = hn::Max(hn::Mul(hn::Sub(one, observed), observed), hn::Set(d, 0.16));
  const auto standardError = hn::Sqrt(hn::Div(hn::Mul(two, variance), sum));
  const auto z = hn::Div(hn::Sub(observed, expected), standardError);
  const auto scaled = hn::Min(hn::Mul(ten, hn::Abs(z)), hn::Set(d, 25.0));
  const auto tenths = hn::Trunc(scaled);
  const auto hundredths = RoundHalfUp(d, hn::Mul(ten, hn::Sub(scaled, tenths)));
  const auto index = hn::ConvertTo(di, hn::Add(hn::Mul(ten, tenths), hundredths));
  const auto read = hn::GatherIndex(d, percentsAsDoubles.values, index);
  const auto percent = hn::IfThenElse(hn::Lt(z, zero), hn::Sub(hn::Set(d, 100.0), read), read);
  const auto lowered = RoundHalfUp(d, hn::Mul(hn::Div(percent, n), hn::Sub(n, one)));
  hn::StoreU(hn::IfThenElse(hn::Eq(n, zero), percent, lowered), d, rounded);
}

// Whole vectors of cells, then the last few in a vector padded with a
// harmless cell (the first one again).
void ScoreCellRun(const CellsToScore& cells, std::uint8_t* scores) {
  const hn::ScalableTag<double> d;
  const std::size_t lanes = hn::Lanes(d);
  HWY_ALIGN double rounded[HWY_MAX_BYTES / sizeof(double)];
  std::size_t k = 0;
  // Two vectors at a time, whose long chains of divisions overlap.
  HWY_ALIGN double roundedToo[HWY_MAX_BYTES / sizeof(double)];
  for (; k + 2 * lanes <= cells.cells; k += 2 * lanes) {
    ScoreVector(d, cells.grand, cells.rowTotals + k, cells.columnTotals + k, cells.counts + k,
                rounded);
    ScoreVector(d, cells.grand, cells.rowTotals + k + lanes, cells.columnTotals + k + lanes,
                cells.counts + k + lanes, roundedToo);
    for (std::size_t l = 0; l < lanes; ++l) {
      scores[k + l] = static_cast<std::uint8_t>(rounded[l]);
      scores[k + lanes + l] = static_cast<std::uint8_t>(roundedToo[l]);
    }
  }
  for (; k + lanes <= cells.cells; k += lanes) {
    ScoreVector(d, cells.grand, cells.rowTotals + k, cells.columnTotals + k, cells.counts + k,
                rounded);
    for (std::size_t l = 0; l < lanes; ++l) scores[k + l] = static_cast<std::uint8_t>(rounded[l]);
  }
  if (k == cells.cells) return;
  HWY_ALIGN double rowLanes[HWY_MAX_BYTES / sizeof(double)];
  HWY_ALIGN double columnLanes[HWY_MAX_BYTES / sizeof(double)];
  HWY_ALIGN double countLanes[HWY_MAX_BYTES / sizeof(double)];
  for (std::size_t l = 0; l < lanes; ++l) {
    const std::size_t from = k + l < cells.cells ? k + l : 0;
    rowLanes[l] = cells.rowTotals[from];
    columnLanes[l] = cells.columnTotals[from];
    countLanes[l] = cells.counts[from];
  }
  ScoreVector(d, cells.grand, rowLanes, columnLanes, countLanes, rounded);
  for (std::size_t l = 0; k + l < cells.cells; ++l)
    scores[k + l] = static_cast<std::uint8_t>(rounded[l]);
}

}  // namespace HWY_NAMESPACE
}  // namespace varlune
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace varlune {

VARLUNE_SIMD_EXPORT(ScoreCellRun);

void scoreCellRun(const CellsToScore& cells, std::uint8_t* scores) {
  VARLUNE_SIMD_DISPATCH(ScoreCellRun)(cells, scores);
}

}  // namespace varlune
#endif  // HWY_ONCE
