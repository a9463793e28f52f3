/*
 * Stores words that arrive as separate letters, and gives those letters their codes in a second
 * step. Building joins each word's letters into one stored text and records how many bytes each
 * took; learning walks that text by those byte counts to find the same letters again. No cleaning
 * is done on the way, so brackets and spaces inside a letter stay in the stored word.
 */
#include "wordlists/letter_list.h"

#include <new>

#include "text/error_numbers.h"
#include "text/lines.h"
#include "wordlists/builder.h"

namespace varlune {

namespace {

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

bool checkWords(std::string_view name, const std::vector<WordOfLetters>& words, Stop& stop) {
  if (words.size() > static_cast<std::size_t>(maxWordCount)) {
    return stopWith(stop, invalidNumber, "taking the words of " + quoted(name) +
                                           ": the count must lie from 0 to " +
                                           std::to_string(maxWordCount));
  }
  for (std::size_t index = 0; index < words.size(); ++index) {
    for (const std::string& letter : words[index]) {
      if (isValidUtf8(letter)) continue;
      return stopWith(stop, readFault, "taking word " + std::to_string(index + 1) + " of " +
                                         quoted(name) + ": a letter that is not UTF-8");
    }
  }
  return true;
}

// The word's letters joined, as many whole letters as a stored word holds;
// each kept letter's length goes to `letters`.
std::string joinedLetters(const WordOfLetters& word, ListLetters& letters, bool& shortened) {
  std::string joined;
  shortened = false;
  for (const std::string& letter : word) {
    if (letter.empty()) continue;
    // The first letter that does not fit ends the word, even if a shorter one after it would fit:
    // with 254 bytes joined, a two-byte letter would make 256 and is left out with all that
    // follow. The limit also keeps each letter's size within the single byte that records it.
    if (joined.size() + letter.size() > maxLineLength) {
      shortened = true;
      break;
    }
    joined += letter;
    letters.letterBytes.push_back(static_cast<std::uint8_t>(letter.size()));
  }
  return joined;
}

}  // namespace

bool buildLetterList(std::string_view name, std::string_view title,
                     const std::vector<WordOfLetters>& words, LetterList& list, Stop& stop) {
  list = LetterList{};
  list.list = newWordList();
  if (!checkWords(name, words, stop)) return false;
  list.list.encoding = TextEncoding::utf8;
  if (title.starts_with(byteOrderMark)) title.remove_prefix(byteOrderMark.size());
  try {
    keepTitle(list.list, title.substr(0, keptLineLength(title, TextEncoding::utf8)));
    list.list.words.reserve(words.size());
    list.letters.wordStarts.reserve(words.size() + 1);
    for (const WordOfLetters& word : words) {
      bool shortened = false;
      appendWord(list.list, joinedLetters(word, list.letters, shortened));
      // Running totals of letters, after the leading 0: words of three and two letters give 0, 3,
      // 5. A word left without letters repeats the total before it, so its range is empty.
      list.letters.wordStarts.push_back(
          static_cast<std::uint32_t>(list.letters.letterBytes.size()));
      list.shortenedWords += shortened;
    }
    list.letters.codes.assign(list.letters.letterBytes.size(), unknownLetter);
  } catch (const std::bad_alloc&) {
    list = LetterList{};
    return stopWith(stop, memoryExhausted, "storing the words of " + quoted(name));
  }
  return true;
}

bool learnLetterListCodes(Alphabet& alphabet, const LetterList& list, ListLetters& letters) {
  // A copy, so that the built list keeps its codes unlearnt and can be learnt again into another
  // alphabet.
  letters = list.letters;
  std::string key;
  bool allLearnt = true;
  for (int index = 1; index <= wordCount(list.list); ++index) {
    const std::string_view word = wordAt(list.list, index);
    std::size_t offset = 0;
    const std::uint32_t end = letters.wordStarts[static_cast<std::size_t>(index)];
    for (std::uint32_t k = letters.wordStarts[static_cast<std::size_t>(index - 1)]; k < end;
         ++k) {
      const std::string_view letter = word.substr(offset, letters.letterBytes[k]);
      offset += letter.size();
      letters.codes[k] = learnLetter(alphabet, letter, list.list.encoding, key);
      // A letter left without a code does not end the loop, so later letters that the alphabet
      // already knows still get theirs.
      allLearnt = allLearnt && letters.codes[k] != unknownLetter;
    }
  }
  return allLearnt;
}

}  // namespace varlune
