/*
 * Explains to the user how a dataset's word or title changes when it is written as one line of a
 * list and loaded again. The changes are found by comparing the original, the written line and the
 * kept word, then filtered by reportable and put into words by describeChanges. Control bytes are
 * replaced one for one, so lengths and positions agree between original and written text.
 */
#include "tools/cldf/word_report.h"

#include <algorithm>

#include "text/letters_text.h"
#include "text/lines.h"

namespace varlune {

namespace {

bool isControlByte(char byte) {
  // Through a signed char the bytes of UTF-8 letters above 127 would be negative and count as
  // below 32.
  const auto code = static_cast<unsigned char>(byte);
  return code < 32 || code == 127;
}

// The start of a UTF-8 text that a file line keeps.
std::string_view keptStart(std::string_view line) {
  return line.substr(0, keptLineLength(line, TextEncoding::utf8));
}

}  // namespace

WordChanges changesOnLoading(std::string_view original, std::string_view written,
                             std::string_view kept) {
  WordChanges changes;
  changes.changed = kept != original;
  if (!changes.changed) return changes;
  const std::string_view read = keptStart(written);
  changes.tooLong = read.size() < written.size();
  changes.bracketed = read.find('(') != std::string_view::npos;
  changes.controlBytes = std::any_of(original.begin(), original.end(), isControlByte);
  // Only the part that is read is searched, and in the original, because in the written line a
  // blank may stand for a control byte.
  changes.spaces = original.substr(0, read.size()).find(' ') != std::string_view::npos;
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
  const std::string title = withoutControlBytes(datasetTitle);
  std::string line = title + cleanRest;
  if (line.size() > maxLineLength) {
    constexpr std::string_view ellipsis = "...";
    // The test keeps the unsigned subtraction from wrapping round. With 255 bytes to a line and a
    // rest of 40, the title gets 255 - 40 - 3 = 212, cut back to a letter boundary.
    const std::size_t room = maxLineLength > cleanRest.size() + ellipsis.size()
                                 ? maxLineLength - cleanRest.size() - ellipsis.size()
                                 : 0;
    line = title.substr(0, cutAtLetterBoundary(title, room)) + std::string(ellipsis) + cleanRest;
  }
  // A rest longer than a line is cut as the loader cuts it.
  return std::string(keptStart(line));
}

}  // namespace varlune
