// Any file as a word list: the load either gives a list that keeps the
// record's invariants or stops with a loader error and its message.
#include <cstddef>
#include <cstdint>

#include "console/console.h"
#include "scratch_file.h"
#include "word_list_checks.h"
#include "wordlists/loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varlune;
  const std::string path = fuzzing::writeScratchFile("list.txt", data, size);
  Console console = scriptedConsole("");
  WordList list = newWordList();
  try {
    loadWordList(console, path, list);
  } catch (const ProgramExit& exit) {
    fuzzing::requireLoaderStop(console, exit.exitCode);
    return 0;
  }
  fuzzing::requireLoadedList(list);
  fuzzing::requireSoundScreen(console.screen);
  return 0;
}
