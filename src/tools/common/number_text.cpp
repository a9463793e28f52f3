/*
 * Formats doubles with snprintf: %.*f rounds to a fixed count of decimals, %g drops trailing
 * zeros.
 */
#include "tools/common/number_text.h"

#include <cstdio>

namespace varlune {

std::string fixedDecimals(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string shortDecimal(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace varlune
