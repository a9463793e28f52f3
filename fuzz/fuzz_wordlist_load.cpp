// Any file as a word list: the load either gives a list that keeps the
// record's invariants or stops with a loader error and its place.
#include <cstddef>
#include <cstdint>

#include "scratch_file.h"
#include "word_list_checks.h"
#include "wordlists/loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varlune;
  const std::string path = fuzzing::writeScratchFile("list.txt", data, size);
  WordList list;
  Stop stop;
  if (!loadWordList(path, list, stop)) {
    fuzzing::requireLoaderStop(stop);
    return 0;
  }
  fuzzing::requireLoadedList(list);
  return 0;
}
