// The invariants of a loaded word list, and of a load that stopped.
#pragma once
#include <algorithm>
#include <array>
#include <string>

#include "console/console.h"
#include "invariants.h"
#include "text/letters_text.h"
#include "text/stop.h"
#include "wordlists/wordlist.h"

namespace varlune::fuzzing {

// The error numbers a load can stop with: the open errors, a read fault, a
// file not open, a count that is no number, exhausted memory.
inline bool isLoaderStopCode(int exitCode) {
  constexpr std::array<int, 8> stopCodes = {2, 3, 4, 5, 100, 103, 106, 203};
  return std::find(stopCodes.begin(), stopCodes.end(), exitCode) != stopCodes.end();
}

// A stop carries a loader error number and a place, and the stop message the
// driver makes of it, on an empty screen, starts on row 1.
inline void requireLoaderStop(const Stop& stop) {
  require(isLoaderStopCode(stop.errorNumber), "a load stops only with a loader error number");
  require(!stop.place.empty(), "a stop names its place");
  Console console = scriptedConsole("");
  try {
    stopProgram(console, stop.errorNumber, stop.place);
  } catch (const ProgramExit& exit) {
    require(exit.exitCode == stop.errorNumber, "a stop exits with its error number");
  }
  const std::string expected = "Runtime error " + std::to_string(stop.errorNumber) + " at ";
  require(rowText(console.screen, 1).starts_with(expected),
          "the stop message row reads \"Runtime error N at \"");
  requireSoundScreen(console.screen);
}

inline void requireLoadedList(const WordList& list) {
  require(wordCount(list) >= 0 && wordCount(list) <= maxWordCount,
          "a word count lies in 0..32767");
  require(list.title.size() <= 255, "a title holds at most 255 bytes");
  std::size_t bytes = 0;
  for (int index = 1; index <= wordCount(list); ++index) {
    const std::string_view word = wordAt(list, index);
    require(word.size() <= 255, "a word holds at most 255 bytes");
    require(word.find('(') == std::string_view::npos, "no word holds '('");
    require(word.find(' ') == std::string_view::npos, "no word holds a space");
    require(list.encoding != TextEncoding::utf8 || isValidUtf8(word),
            "a word of a UTF-8 list is valid UTF-8");
    bytes += word.size() + 1;
  }
  require(bytesHeld(list) == bytes, "bytesHeld is the sum of length + 1 over the words");
  require(list.block.size() == bytes, "the block holds the words at their exact size");
}

}  // namespace varlune::fuzzing
