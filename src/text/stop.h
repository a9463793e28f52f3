// A stop: why a step could not be carried out, as a value. The error number
// is one of text/error_numbers.h; the place says what was being done, in
// which file and on which line. Only a program's driver or main turns a stop
// into a message and an exit code.
#pragma once
#include <string>
#include <utility>

namespace varlune {

struct Stop {
  int errorNumber = 0;
  std::string place;
};

// Sets the stop and gives false, so that a step can end with
// `return stopWith(stop, number, place);`.
inline bool stopWith(Stop& stop, int errorNumber, std::string place) {
  stop.errorNumber = errorNumber;
  stop.place = std::move(place);
  return false;
}

}  // namespace varlune
