#include "wordlists/loader.h"

#include <algorithm>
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

bool readTitle(TextFile& file, std::string& line, WordList& list, Stop& stop) {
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
bool readCount(TextFile& file, int& wordCount, Stop& stop) {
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

// The letters decoded on the way, where the caller wants them and while
// every word so far is plain ASCII.
struct LetterDecoding {
  ListLetters* letters = nullptr;
  bool stillPlain = true;
};

// The room for the words (and their letters, where they are decoded) is
// taken once, from what the file can hold: at most its bytes and a length
// byte per word, and no more than the longest words would take, so that a
// short list at the head of a huge file takes no more than it needs. The
// block is then never copied to grow.
bool obtainWordRoom(TextFile& file, int wordCount, WordList& list, LetterDecoding& decoding,
                    Stop& stop) {
  const auto words = static_cast<std::size_t>(wordCount);
  const std::size_t bytes = static_cast<std::size_t>(std::max<std::int64_t>(file.size, 0));
  const std::size_t letters = std::min(bytes, words * maxLineLength);
  try {
    list.words.reserve(words);
    list.block.reserve(letters + words);
    if (decoding.letters != nullptr) {
      decoding.letters->codes.reserve(letters);
      decoding.letters->wordStarts.reserve(words + 1);
    }
  } catch (const std::bad_alloc&) {
    return stopWith(stop, memoryExhausted,
                "obtaining room for " + std::to_string(wordCount) + " words of " +
                    quoted(file.name));
  }
  return true;
}

// What the reading found that an 8-bit reading and a UTF-8 reading of the
// same bytes would keep differently: a byte-order mark, and a line longer
// than it is kept (which UTF-8 cuts where a letter ends). A line taken
// whole from the block is known to be no longer; one read otherwise counts
// as longer when it reached a kept line's length.
struct ReadingDifferences {
  bool byteOrderMark = false;
  bool fullLine = false;
};

// A word line as it stands in the block where it can be taken whole,
// cleaned only when it holds a bracket or a space. A line of plain ASCII
// letters has its letters decoded as it is stored.
bool readWords(TextFile& file, std::string& line, int wordCount, WordList& list,
               ReadingDifferences& differences, LetterDecoding& decoding, Stop& stop) {
  for (int number = 1; number <= wordCount; ++number) {
    const long lineNumber = file.lineNumber;
    std::string_view text;
    LineScan scan;
    if (!takeLineInBlock(file, text, scan)) {
      if (int error = readWholeLine(file, line); error != 0) {
        return stopWith(stop, error,
                    placeInFile("reading word " + std::to_string(number), file, lineNumber));
      }
      text = line;
      scan = scanLine(text);
      // A line read this way may have been longer than it was kept.
      differences.fullLine = differences.fullLine || text.size() == maxLineLength;
    }
    try {
      if (scan.ownCodes && !scan.bracket) {
        appendWord(list, text);
      } else {
        keepWordText(list, text, line);
      }
      decoding.stillPlain = decoding.stillPlain && scan.ownCodes;
      if (decoding.letters != nullptr && decoding.stillPlain)
        appendOwnCodeWord(*decoding.letters, wordAt(list, number));
    } catch (const std::bad_alloc&) {
      return stopWith(stop, memoryExhausted,
                  placeInFile("storing word " + std::to_string(number), file, lineNumber));
    }
  }
  return true;
}

bool readContents(TextFile& file, WordList& list, ReadingDifferences& differences,
                  LetterDecoding& decoding, Stop& stop) {
  try {
    std::string line;
    line.reserve(maxLineLength + 16);
    int wordCount = 0;
    if (!readTitle(file, line, list, stop)) return false;
    differences.byteOrderMark = list.title.starts_with(byteOrderMark);
    differences.fullLine = line.size() == maxLineLength;
    return readCount(file, wordCount, stop) &&
           obtainWordRoom(file, wordCount, list, decoding, stop) &&
           readWords(file, line, wordCount, list, differences, decoding, stop);
  } catch (const std::bad_alloc&) {
    return stopWith(stop, memoryExhausted, "reading " + quoted(file.name));
  }
}

// The list's encoding is decided by the bytes that make the list: the title
// line, the count's line and the counted word lines, never what follows
// them, so a short list at the head of a huge file loads at once. They are
// read as 8-bit bytes and checked on the way; when they are UTF-8 and
// would read differently as UTF-8, they are read again so (and the letters
// are left to be learnt). Where they hold a fault, the reading stops there
// either way.
bool readList(TextFile& file, WordList& list, LetterDecoding& decoding, Stop& stop) {
  ReadingDifferences differences;
  if (!readContents(file, list, differences, decoding, stop)) return false;
  if (!takenBytesAreUtf8(file)) return true;
  list.encoding = TextEncoding::utf8;
  if (!differences.byteOrderMark && !differences.fullLine) return true;
  decoding.stillPlain = false;
  if (int error = readAgainAs(file, TextEncoding::utf8); error != 0) {
    return stopWith(stop, error, "reading " + quoted(file.name));
  }
  list = newWordList();
  list.encoding = TextEncoding::utf8;
  LetterDecoding none;
  return readContents(file, list, differences, none, stop);
}

}  // namespace

bool loadWordListAndLetters(const std::string& fileName, WordList& list, ListLetters* letters,
                            bool* lettersLearnt, Stop& stop, CancelFlag cancel) {
  list = newWordList();
  LetterDecoding decoding;
  if (letters != nullptr) {
    *letters = ListLetters{};
    decoding.letters = letters;
  }
  if (lettersLearnt != nullptr) *lettersLearnt = false;
  TextFile file;
  int error = openTextFile(file, fileName);
  if (error != 0) return stopWith(stop, error, "opening " + quoted(fileName));
  file.cancel = cancel;
  // A file left open would outlive the stop, so it is closed first.
  const bool loaded = readList(file, list, decoding, stop);
  error = closeTextFile(file);
  if (!loaded) return false;
  if (error != 0) return stopWith(stop, error, "closing " + quoted(fileName));
  if (letters != nullptr && !decoding.stillPlain) *letters = ListLetters{};
  if (lettersLearnt != nullptr) *lettersLearnt = letters != nullptr && decoding.stillPlain;
  return true;
}

bool loadWordList(const std::string& fileName, WordList& list, Stop& stop, CancelFlag cancel) {
  return loadWordListAndLetters(fileName, list, nullptr, nullptr, stop, cancel);
}

}  // namespace varlune
