// Number entry over any keyboard bytes: numbers are read one after another
// until the keys run out. Each reading says whether it read a number and
// gives a 16-bit value, 0 when it read none; the screen keeps only visible letters and the cursor stays
// on it, and the keys end the run as the end of input (0) or Ctrl-C (130).
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "invariants.h"

namespace {

using varlune::fuzzing::require;

void checkReading(varlune::Console& console) {
  std::int16_t value = 12345;
  const bool read = varlune::readKeyboardNumber(console, value);
  require(read || value == 0, "text that is no number reads as 0");
  varlune::fuzzing::requireSoundScreen(console.screen);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  varlune::Console console =
      varlune::scriptedConsole(std::string(reinterpret_cast<const char*>(data), size));
  // Every reading takes a token or a line from the keys, so more readings
  // than bytes means the entry has stopped taking any.
  const std::size_t readingLimit = size + 2;
  try {
    for (std::size_t reading = 0; reading < readingLimit; ++reading) checkReading(console);
  } catch (const varlune::ProgramExit& exit) {
    require(exit.exitCode == 0 || exit.exitCode == 130,
            "keys end the run only at their end or on Ctrl-C");
    varlune::fuzzing::requireSoundScreen(console.screen);
    return 0;
  }
  require(false, "the keys run out before more readings than they have bytes");
  return 0;
}
