// A pair of word lists as large as a list may be: 32767 words of 1 to 80
// letters. Each second word is its first word after a fixed sound change,
// applied to most letters, with now and then a letter lost or added, so the
// two languages share letter correspondences for the passes to find. The
// same seed gives the same lists on every machine.
#pragma once
#include <cstdint>
#include <random>
#include <string>

namespace varlune::testing {

constexpr int scaleWordCount = 32767;
constexpr int scaleLongestWord = 80;

struct RelatedListTexts {
  std::string first;
  std::string second;
};

namespace scale_detail {

// The sound change from the first language to the second.
inline char soundChange(char letter) {
  switch (letter) {
    case 'p': return 'f';
    case 't': return 'd';
    case 'k': return 'h';
    case 'd': return 't';
    case 'g': return 'k';
    case 'b': return 'p';
    case 's': return 'z';
    case 'a': return 'e';
    case 'o': return 'u';
    default: return letter;
  }
}

// std::mt19937 gives the same numbers everywhere; the standard
// distributions do not, so the draws are taken from it by hand.
inline int draw(std::mt19937& generator, int below) {
  return static_cast<int>(generator() % static_cast<std::uint32_t>(below));
}

inline char randomLetter(std::mt19937& generator) {
  return static_cast<char>('a' + draw(generator, 26));
}

inline std::string relatedWord(std::mt19937& generator, const std::string& word) {
  std::string related;
  for (char letter : word) {
    int chance = draw(generator, 100);
    if (chance < 5) continue;  // lost
    related += chance < 85 ? soundChange(letter) : letter;
    if (chance >= 95) related += randomLetter(generator);  // one added
  }
  if (related.empty()) related += randomLetter(generator);
  if (related.size() > static_cast<std::size_t>(scaleLongestWord)) {
    related.resize(static_cast<std::size_t>(scaleLongestWord));
  }
  return related;
}

}  // namespace scale_detail

// The texts of the two word-list files, CR LF ends.
inline RelatedListTexts relatedListTexts(int wordCount = scaleWordCount) {
  using namespace scale_detail;
  std::mt19937 generator(19911231u);
  RelatedListTexts texts;
  texts.first = "First language\r\n" + std::to_string(wordCount) + "\r\n";
  texts.second = "Second language\r\n" + std::to_string(wordCount) + "\r\n";
  for (int number = 1; number <= wordCount; ++number) {
    std::string word;
    int length = 1 + draw(generator, scaleLongestWord);
    for (int letter = 0; letter < length; ++letter) word += randomLetter(generator);
    texts.first += word + "\r\n";
    texts.second += relatedWord(generator, word) + "\r\n";
  }
  return texts;
}

// The worst case for the alignment: two lists of words of exactly
// scaleLongestWord letters drawn at random from `letters`, unrelated. At a
// minimum match of 0 every cell of every pair qualifies and every chain
// runs the length of the words.
inline RelatedListTexts randomListTexts(const std::string& letters = "abcd",
                                        int wordCount = scaleWordCount) {
  using namespace scale_detail;
  std::mt19937 generator(20261222u);
  auto randomWordOf = [&] {
    std::string word;
    for (int k = 0; k < scaleLongestWord; ++k)
      word += letters[static_cast<std::size_t>(draw(generator, static_cast<int>(letters.size())))];
    return word;
  };
  RelatedListTexts texts;
  texts.first = "Random letters\r\n" + std::to_string(wordCount) + "\r\n";
  texts.second = "More random letters\r\n" + std::to_string(wordCount) + "\r\n";
  for (int number = 1; number <= wordCount; ++number) {
    texts.first += randomWordOf() + "\r\n";
    texts.second += randomWordOf() + "\r\n";
  }
  return texts;
}

}  // namespace varlune::testing
