// Rounding to the nearest whole number with halves away from zero, inline:
// the inner loops of scoring call it for every letter pair, where a call of
// the library's std::lround costs more than the arithmetic around it.
#pragma once

namespace varlune {

// The same value as std::lround for every |x| < 2^62. The truncation is
// exact, and so is x less it (the two lie within a factor of two of each
// other, or the truncation is 0), so the comparison with one half decides
// exactly as rounding does.
inline long roundHalfAway(double x) {
  const double magnitude = x < 0.0 ? -x : x;
  long whole = static_cast<long>(magnitude);
  if (magnitude - static_cast<double>(whole) >= 0.5) ++whole;
  return x < 0.0 ? -whole : whole;
}

}  // namespace varlune
