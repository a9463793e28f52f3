// Names for the cases of a parameterized test, made from their values, so
// that a failing case reads as what it holds rather than as a number.
#pragma once
#include <cctype>
#include <string>
#include <string_view>

namespace varlune::testing_names {

// A test name may hold letters, digits and underscores only: a space (a gap
// in an aligned string) becomes "_", any other character its code, and an
// empty text "empty".
inline std::string nameOf(std::string_view text) {
  if (text.empty()) return "empty";
  std::string name;
  for (char character : text) {
    auto byte = static_cast<unsigned char>(character);
    if (std::isalnum(byte)) {
      name += character;
    } else if (byte == ' ') {
      name += '_';
    } else {
      name += "x" + std::to_string(byte);
    }
  }
  return name;
}

inline std::string pairName(std::string_view first, std::string_view second) {
  return nameOf(first) + "_vs_" + nameOf(second);
}

}  // namespace varlune::testing_names
