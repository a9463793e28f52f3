#include "wordlists/loader.h"

#include <new>

#include "console/textfile.h"
#include "text/error_numbers.h"
#include "wordlists/builder.h"

namespace varlune {

namespace {

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// "reading word 12 of "list.txt" (line 14)": what was being done, in which
// file and on which line, so that the user can find the fault.
std::string placeInFile(const std::string& what, const TextFile& file, long line) {
  return what + " of " + quoted(file.name) + " (line " + std::to_string(line) + ")";
}

// Reads one line and moves past its line end; returns the error number.
int readWholeLine(TextFile& file, std::string& line) {
  int error = readTextLine(file, line);
  return error != 0 ? error : skipLine(file);
}

bool readTitle(TextFile& file, std::string& line, WordList& list, Stop* stop) {
  if (int error = readWholeLine(file, line); error != 0) {
    return stopWith(stop, error, placeInFile("reading the title", file, 1));
  }
  try {
    keepTitle(list, line);
  } catch (const std::bad_alloc&) {
    return stopWith(stop, memoryExhausted, placeInFile("storing the title", file, 1));
  }
  return true;
}

// A count that a 16-bit word count cannot hold, or a negative one, is as
// unusable as text that is no number, so it stops the same way, saying why.
bool readCount(TextFile& file, int& wordCount, Stop* stop) {
  std::int64_t count = 0;
  int error = readFileNumber(file, count);
  const long countLine = file.lineNumber;
  if (error != 0) {
    return stopWith(stop, error, placeInFile("reading the word count", file, countLine));
  }
  if (count < 0 || count > maxWordCount) {
    return stopWith(stop, invalidNumber,
                placeInFile("reading the word count", file, countLine) +
                    ": the count must lie from 0 to " + std::to_string(maxWordCount));
  }
  if (error = skipLine(file); error != 0) {
    return stopWith(stop, error, placeInFile("reading the word count", file, countLine));
  }
  wordCount = static_cast<int>(count);
  return true;
}

bool obtainWordReferences(TextFile& file, int wordCount, WordList& list, Stop* stop) {
  try {
    list.words.reserve(static_cast<std::size_t>(wordCount));
  } catch (const std::bad_alloc&) {
    return stopWith(stop, memoryExhausted,
                "obtaining room for " + std::to_string(wordCount) + " words of " +
                    quoted(file.name));
  }
  return true;
}

bool readWords(TextFile& file, std::string& line, int wordCount, WordList& list,
               Stop* stop) {
  for (int number = 1; number <= wordCount; ++number) {
    const long lineNumber = file.lineNumber;
    if (int error = readWholeLine(file, line); error != 0) {
      return stopWith(stop, error,
                  placeInFile("reading word " + std::to_string(number), file, lineNumber));
    }
    try {
      keepWord(list, line);
    } catch (const std::bad_alloc&) {
      return stopWith(stop, memoryExhausted,
                  placeInFile("storing word " + std::to_string(number), file, lineNumber));
    }
  }
  // The block grew in steps while the words came in; now it takes exactly
  // what they need.
  list.block.shrink_to_fit();
  return true;
}

bool readContents(TextFile& file, WordList& list, Stop* stop) {
  try {
    std::string line;
    line.reserve(maxLineLength + 16);
    int wordCount = 0;
    return readTitle(file, line, list, stop) && readCount(file, wordCount, stop) &&
           obtainWordReferences(file, wordCount, list, stop) &&
           readWords(file, line, wordCount, list, stop);
  } catch (const std::bad_alloc&) {
    return stopWith(stop, memoryExhausted, "reading " + quoted(file.name));
  }
}

// The list's encoding is decided by the bytes that make the list: the title
// line, the count's line and the counted word lines, never what follows
// them, so a short list at the head of a huge file loads at once. They are
// taken once to be checked, then read again as the list. Where they hold a
// fault, the reading meets it again and stops there.
bool decideEncoding(TextFile& file, Stop* stop) {
  skipLine(file);
  std::int64_t count = 0;
  if (readFileNumber(file, count) == 0 && count >= 0 && count <= maxWordCount) {
    skipLine(file);
    for (std::int64_t word = 0; word < count && !file.atEnd; ++word) skipLine(file);
  }
  if (file.cancelled) return stopWith(stop, readCancelled, "reading " + quoted(file.name));
  const TextEncoding encoding =
      takenBytesAreUtf8(file) ? TextEncoding::utf8 : TextEncoding::eightBit;
  if (int error = readAgainAs(file, encoding); error != 0) {
    return stopWith(stop, error, "reading " + quoted(file.name));
  }
  return true;
}

}  // namespace

bool loadWordList(const std::string& fileName, WordList* list, Stop* stop, CancelFlag cancel) {
  *list = newWordList();
  TextFile file;
  int error = openTextFile(file, fileName);
  if (error != 0) return stopWith(stop, error, "opening " + quoted(fileName));
  file.cancel = cancel;
  // A file left open would outlive the stop, so it is closed first.
  bool loaded = decideEncoding(file, stop);
  list->encoding = file.encoding;
  loaded = loaded && readContents(file, *list, stop);
  error = closeTextFile(file);
  if (!loaded) return false;
  if (error != 0) return stopWith(stop, error, "closing " + quoted(fileName));
  return true;
}

}  // namespace varlune
