/*
 * Turns a title and word lines held in memory into a word list, through keep functions that the
 * loader calls too. The lines are checked first, then one encoding is chosen from all of them, and
 * only then is a line cut, since where it may be cut depends on the encoding. Cleaning follows the
 * cut, and the finished word goes to the end of the list's block.
 */
#include "wordlists/builder.h"

#include <new>

#include "text/error_numbers.h"
#include "text/lines.h"
#include "wordlists/cleaning.h"

namespace varlune {

namespace {

bool holdsLineEnd(std::string_view line) { return lineContentLength(line) != line.size(); }

// A file is UTF-8 when all of it is; its lines join at ASCII line ends, so
// that is when every line is.
TextEncoding encodingOfLines(std::string_view title,
                             const std::vector<std::string>& wordLines) {
  if (!isValidUtf8(title)) return TextEncoding::eightBit;
  for (const std::string& line : wordLines) {
    if (!isValidUtf8(line)) return TextEncoding::eightBit;
  }
  return TextEncoding::utf8;
}

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// "word 12 of "list"": which line could not be a line of a file.
bool checkLines(std::string_view name, std::string_view title,
                const std::vector<std::string>& wordLines, Stop& stop) {
  if (holdsLineEnd(title)) {
    return stopWith(stop, readFault, "taking the title of " + quoted(name) +
                                       ": a line end or byte 26 inside the line");
  }
  for (std::size_t index = 0; index < wordLines.size(); ++index) {
    if (!holdsLineEnd(wordLines[index])) continue;
    return stopWith(stop, readFault, "taking word " + std::to_string(index + 1) + " of " +
                                       quoted(name) +
                                       ": a line end or byte 26 inside the line");
  }
  if (wordLines.size() > static_cast<std::size_t>(maxWordCount)) {
    return stopWith(stop, invalidNumber, "taking the words of " + quoted(name) +
                                           ": the count must lie from 0 to " +
                                           std::to_string(maxWordCount));
  }
  return true;
}

std::string keptLine(std::string_view line, TextEncoding encoding) {
  return std::string(line.substr(0, keptLineLength(line, encoding)));
}

}  // namespace

void keepTitle(WordList& list, std::string_view line) { list.title.assign(line); }

void keepWord(WordList& list, std::string& line) {
  cleanWord(line);
  appendWord(list, line);
}

void keepWordText(WordList& list, std::string_view line, std::string& scratch) {
  if (!needsCleaning(line)) {
    appendWord(list, line);
    return;
  }
  scratch.assign(line);
  keepWord(list, scratch);
}

bool buildWordList(std::string_view name, std::string_view title,
                   const std::vector<std::string>& wordLines, WordList& list,
                   Stop& stop) {
  // Emptied before the checks, so that a refused title or word leaves an empty list and not the
  // words of an earlier build.
  list = newWordList();
  if (!checkLines(name, title, wordLines, stop)) return false;
  list.encoding = encodingOfLines(title, wordLines);
  // The file reader skips a byte-order mark at the start of a UTF-8 file.
  if (list.encoding == TextEncoding::utf8 && title.starts_with(byteOrderMark)) {
    // Taken off before the cut, so that the mark's three bytes do not count towards the 255 the
    // title may keep.
    title.remove_prefix(byteOrderMark.size());
  }
  try {
    keepTitle(list, keptLine(title, list.encoding));
    list.words.reserve(wordLines.size());
    for (const std::string& line : wordLines) {
      // Cut before cleaning, into a copy that the cleaning may write over. A bracket opened at
      // byte 250 and closed at byte 260 loses its closing half to the cut, and the stripping then
      // runs to the end of the word.
      std::string word = keptLine(line, list.encoding);
      keepWord(list, word);
    }
  } catch (const std::bad_alloc&) {
    list = newWordList();
    return stopWith(stop, memoryExhausted, "storing the words of " + quoted(name));
  }
  list.block.shrink_to_fit();
  return true;
}

}  // namespace varlune
