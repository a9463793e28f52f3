#include "tools/cldf/word_report.h"

#include <algorithm>

#include "console/textfile.h"
#include "wordlists/cleaning.h"

namespace varlune {

namespace {

bool isControlByte(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return code < 32 || code == 127;
}

// The longest start of the text of at most `limit` bytes that ends at a
// letter's edge.
std::string_view cutAtLetter(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

WordChanges changesOnLoading(std::string_view word) {
  WordChanges changes;
  std::string stripped(word);
  stripBracketed("()", stripped);
  changes.bracketed = stripped.size() != word.size();
  changes.spaces = word.find(' ') != std::string_view::npos;
  changes.tooLong = word.size() > maxLineLength;
  changes.controlBytes = std::any_of(word.begin(), word.end(), isControlByte);
  return changes;
}

bool reportable(const WordChanges& changes) {
  return changes.bracketed || changes.tooLong || changes.controlBytes;
}

std::string describeChanges(const WordChanges& changes) {
  std::string text;
  auto add = [&text](std::string_view part) {
    if (!text.empty()) text += "; ";
    text += part;
  };
  if (changes.bracketed) add("round brackets (the program removes bracketed text)");
  if (changes.tooLong) add("more than 255 bytes (the program keeps the first 255)");
  if (changes.controlBytes) add("line breaks or other control characters (written as spaces)");
  return text;
}

std::string withoutControlBytes(std::string_view word) {
  std::string text(word);
  std::replace_if(text.begin(), text.end(), isControlByte, ' ');
  return text;
}

std::string titleLine(std::string_view datasetTitle, std::string_view rest) {
  const std::string cleanRest = withoutControlBytes(rest);
  const std::size_t room = maxLineLength > cleanRest.size() ? maxLineLength - cleanRest.size() : 0;
  std::string title = withoutControlBytes(datasetTitle);
  if (title.size() > room) {
    constexpr std::string_view ellipsis = "...";
    title = std::string(cutAtLetter(title, room > ellipsis.size() ? room - ellipsis.size() : 0)) +
            std::string(ellipsis);
  }
  return std::string(cutAtLetter(title + cleanRest, maxLineLength));
}

}  // namespace varlune
