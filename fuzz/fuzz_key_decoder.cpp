// Key decoding over any terminal bytes. decodeKey always moves on once it
// has decided, and decides everything at the end of the input; readKey gives
// characters 0 to 255, each 0 followed by one of the known scan codes, until
// the keys run out (exit code 0) or Ctrl-C ends the run (130).
#include <array>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "text/keys.h"
#include "invariants.h"

namespace {

using varlune::fuzzing::require;

bool isKnownScanCode(int scanCode) {
  constexpr std::array<int, 10> known = {
      varlune::scanUp,     varlune::scanDown,     varlune::scanHome,  varlune::scanEnd,
      varlune::scanPageUp, varlune::scanPageDown, varlune::scanLeft,  varlune::scanRight,
      varlune::scanInsert, varlune::scanDelete};
  if (scanCode >= varlune::scanF1 && scanCode <= varlune::scanF10) return true;
  return std::find(known.begin(), known.end(), scanCode) != known.end();
}

void checkDecoded(const varlune::DecodedKey& key, std::size_t available) {
  using varlune::DecodeStatus;
  require(key.consumed <= available, "a key never consumes more bytes than there are");
  if (key.status == DecodeStatus::incomplete) {
    require(key.consumed == 0, "an incomplete sequence consumes nothing yet");
    return;
  }
  require(key.consumed > 0, "a decided key or swallowed sequence consumes bytes");
  if (key.status == DecodeStatus::swallowed) return;
  require(key.character >= 0 && key.character <= 255, "a key's character is a byte");
  require(key.character != 0 || isKnownScanCode(key.scanCode),
          "a key without a character has a known scan code");
}

// Decodes as the console does: bytes as they come, and what is left
// incomplete decided once no more will come.
void decodeAll(const std::string& bytes) {
  std::size_t position = 0;
  while (position < bytes.size()) {
    const std::string rest = bytes.substr(position);
    varlune::DecodedKey key = varlune::decodeKey(rest, false);
    checkDecoded(key, rest.size());
    if (key.status == varlune::DecodeStatus::incomplete) {
      key = varlune::decodeKey(rest, true);
      checkDecoded(key, rest.size());
      require(key.status != varlune::DecodeStatus::incomplete,
              "at the end of the input every sequence is decided");
    }
    position += key.consumed;
  }
}

void readAllKeys(const std::string& bytes) {
  varlune::Console console = varlune::scriptedConsole(bytes);
  // Every key takes at least one byte, and a 0 is followed by its scan code.
  const std::size_t keyLimit = 2 * bytes.size() + 2;
  try {
    for (std::size_t count = 0; count < keyLimit; ++count) {
      const int key = varlune::readKey(console);
      require(key >= 0 && key <= 255, "readKey gives a byte");
      if (key == 0) {
        require(isKnownScanCode(varlune::readKey(console)),
                "a 0 from readKey is followed by a known scan code");
      }
    }
  } catch (const varlune::ProgramExit& exit) {
    require(exit.exitCode == 0 || exit.exitCode == 130,
            "keys end the run only at their end or on Ctrl-C");
    return;
  }
  require(false, "the keys run out before more keys than they have bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  decodeAll(bytes);
  readAllKeys(bytes);
  return 0;
}
