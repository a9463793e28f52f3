#include "wordlists/loader.h"

#include <new>

#include "text/error_numbers.h"
#include "console/textfile.h"
#include "wordlists/cleaning.h"

namespace varlune {

namespace {

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// "reading word 12 of "list.txt" (line 14)": what was being done, in which
// file and on which line, so that the user can find the fault.
std::string placeInFile(const std::string& what, const TextFile& file, long line) {
  return what + " of " + quoted(file.name) + " (line " + std::to_string(line) + ")";
}

// A file left open would outlive the stop, so it is closed first.
[[noreturn]] void stopLoading(Console& console, TextFile& file, int errorNumber,
                              const std::string& place) {
  if (file.handle != nullptr) closeTextFile(file);
  if (errorNumber == readCancelled) endCancelledRun(console);
  stopProgram(console, errorNumber, place);
}

// Reads one line and moves past its line end; returns the error number.
int readWholeLine(TextFile& file, std::string& line) {
  int error = readTextLine(file, line);
  return error != 0 ? error : skipLine(file);
}

void readTitle(Console& console, TextFile& file, std::string& line, WordList& list) {
  if (int error = readWholeLine(file, line); error != 0) {
    stopLoading(console, file, error, placeInFile("reading the title", file, 1));
  }
  try {
    list.title.assign(line);
  } catch (const std::bad_alloc&) {
    stopLoading(console, file, memoryExhausted, placeInFile("storing the title", file, 1));
  }
}

// A count that a 16-bit word count cannot hold, or a negative one, is as
// unusable as text that is no number, so it stops the same way, saying why.
void readCount(Console& console, TextFile& file, WordList& list) {
  std::int64_t count = 0;
  int error = readFileNumber(file, count);
  const long countLine = file.lineNumber;
  if (error != 0) {
    stopLoading(console, file, error, placeInFile("reading the word count", file, countLine));
  }
  if (count < 0 || count > maxWordCount) {
    stopLoading(console, file, invalidNumber,
                placeInFile("reading the word count", file, countLine) +
                    ": the count must lie from 0 to " + std::to_string(maxWordCount));
  }
  if (error = skipLine(file); error != 0) {
    stopLoading(console, file, error, placeInFile("reading the word count", file, countLine));
  }
  list.wordCount = static_cast<std::int16_t>(count);
}

void obtainWordReferences(Console& console, TextFile& file, WordList& list) {
  try {
    list.words.reserve(static_cast<std::size_t>(list.wordCount));
  } catch (const std::bad_alloc&) {
    stopLoading(console, file, memoryExhausted,
                "obtaining room for " + std::to_string(list.wordCount) +
                    " words of " + quoted(file.name));
  }
  list.bytesHeld = 0;
}

void readWords(Console& console, TextFile& file, std::string& line, WordList& list) {
  for (int number = 1; number <= list.wordCount; ++number) {
    const long lineNumber = file.lineNumber;
    if (int error = readWholeLine(file, line); error != 0) {
      stopLoading(console, file, error,
                  placeInFile("reading word " + std::to_string(number), file, lineNumber));
    }
    cleanWord(line);
    try {
      list.words.push_back(storeString(list, line));
    } catch (const std::bad_alloc&) {
      stopLoading(console, file, memoryExhausted,
                  placeInFile("storing word " + std::to_string(number), file, lineNumber));
    }
    list.bytesHeld += static_cast<std::uint32_t>(line.size() + 1);
  }
  // The block grew in steps while the words came in; now it takes exactly
  // what they need.
  list.block.shrink_to_fit();
}

// The list's encoding is decided by the bytes that make the list: the title
// line, the count's line and the counted word lines, never what follows
// them, so a short list at the head of a huge file loads at once. They are
// taken once to be checked, then read again as the list. Where they hold a
// fault, the reading meets it again and stops there.
int decideEncoding(TextFile& file) {
  skipLine(file);
  std::int64_t count = 0;
  if (readFileNumber(file, count) == 0 && count >= 0 && count <= maxWordCount) {
    skipLine(file);
    for (std::int64_t word = 0; word < count && !file.atEnd; ++word) skipLine(file);
  }
  if (file.cancelled) return readCancelled;
  return readAgainAs(file, takenBytesAreUtf8(file) ? TextEncoding::utf8 : TextEncoding::eightBit);
}

}  // namespace

void loadWordList(Console& console, const std::string& fileName, WordList& list) {
  TextFile file;
  int error = openTextFile(file, fileName);
  if (error != 0) stopProgram(console, error, "opening " + quoted(fileName));
  file.cancel = console.cancel;
  if (error = decideEncoding(file); error != 0) {
    stopLoading(console, file, error, "reading " + quoted(fileName));
  }
  list.encoding = file.encoding;
  try {
    std::string line;
    line.reserve(maxLineLength + 16);
    readTitle(console, file, line, list);
    readCount(console, file, list);
    obtainWordReferences(console, file, list);
    readWords(console, file, line, list);
  } catch (const std::bad_alloc&) {
    stopLoading(console, file, memoryExhausted, "reading " + quoted(fileName));
  }
  error = closeTextFile(file);
  if (error != 0) stopProgram(console, error, "closing " + quoted(fileName));
}

}  // namespace varlune
