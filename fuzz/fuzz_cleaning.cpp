// Word cleaning over any line a list can hold (at most 255 bytes): nothing
// bracketed and no space is left, nothing grows, and a clean word stays as
// it is. The same holds for the opening delimiter of any other pair.
#include <cstddef>
#include <cstdint>
#include <string>

#include "invariants.h"
#include "wordlists/cleaning.h"

namespace {

using varlune::fuzzing::require;

void checkWordCleaning(const std::string& line) {
  std::string once = line;
  varlune::stripBracketed("()", once);
  varlune::removeSpaces(once);
  require(once.find('(') == std::string::npos, "a cleaned word holds no '('");
  require(once.find(' ') == std::string::npos, "a cleaned word holds no space");
  require(once.size() <= line.size(), "cleaning never lengthens a word");
  std::string twice = once;
  varlune::cleanWord(twice);
  require(twice == once, "cleaning a clean word changes nothing");
}

// The first two bytes of the input as the delimiters, the rest as the text.
void checkOtherDelimiters(const std::string& input) {
  if (input.size() < 2) return;
  const std::string delimiters = input.substr(0, 2);
  std::string text = input.substr(2);
  const std::size_t before = text.size();
  varlune::stripBracketed(delimiters, text);
  require(text.find(delimiters[0]) == std::string::npos,
          "stripping leaves no opening delimiter");
  require(text.size() <= before, "stripping never lengthens a text");
  std::string again = text;
  varlune::stripBracketed(delimiters, again);
  require(again == text, "stripping a stripped text changes nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 257) return -1;  // a list line holds at most 255 bytes
  const std::string input(reinterpret_cast<const char*>(data), size);
  checkWordCleaning(input.substr(0, 255));
  checkOtherDelimiters(input);
  return 0;
}
