// Two words aligned by how alike their sounds are: the best total of letter
// pair scores and gap penalties over a whole alignment (Needleman and
// Wunsch's), set against what each word scores aligned with itself, so that
// a long word does not outscore a short one by its length alone:
//   similarity = 2 x total(a, b) / (self(a) + self(b)),
// 1 for two words of the same sounds, 0 or less for words that share none.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "passes/prepared_run.h"
#include "text/letter.h"
#include "wordlists/alphabet.h"

namespace varlune {

// Scores of letter pairs over the letters a run uses: rows the letters of
// the first list, columns those of the second, and a last row and column
// for any other letter (unknownLetter among them), which scores -5 against
// everything and 0 against itself.
struct LetterPairScores {
  std::vector<std::int32_t> rowOf;     // letter code -> row
  std::vector<std::int32_t> columnOf;  // letter code -> column
  std::vector<Letter> rowLetters;
  std::vector<Letter> columnLetters;
  std::vector<float> scores;      // [row * columns + column]
  std::vector<float> rowSelf;     // each row letter against itself
  std::vector<float> columnSelf;  // each column letter against itself
};

// The sounds' general similarity (models/sound_classes.h) of every letter
// of the run's first list against every letter of its second, each letter
// known by its spelling in the run's alphabet.
LetterPairScores generalLetterScores(const PreparedRun& run);

struct SoundAlignmentSettings {
  float gap = -3;          // each letter that faces a gap
  bool freeEnds = false;   // letters before and after the shorter word's
                           // span cost nothing (an affix of one word)
};

// What the models align with: a gap costs as much as a fairly unlike pair
// of consonants, and the letters beyond either end of the other word cost
// nothing, so that an affix or a lost ending does not count against a pair.
constexpr SoundAlignmentSettings soundAlignmentSettings{-3, true};

// The row and the column of a letter: the last for a letter the run's
// lists do not use.
std::size_t rowOfLetter(const LetterPairScores& scores, Letter code);
std::size_t columnOfLetter(const LetterPairScores& scores, Letter code);

// The best total of an alignment of the two words under `scores`.
float alignmentTotal(const LetterPairScores& scores, std::span<const Letter> first,
                     std::span<const Letter> second, const SoundAlignmentSettings& settings,
                     std::vector<float>& row);

// The alignment itself: two strings of equal length in which gapLetter marks
// a gap, as the program's alignments give them; `grid` is work space.
void alignBySound(const LetterPairScores& scores, std::span<const Letter> first,
                  std::span<const Letter> second, const SoundAlignmentSettings& settings,
                  std::vector<float>& grid, std::vector<Letter>& alignedFirst,
                  std::vector<Letter>& alignedSecond);

// The similarity of two words (above), their self scores read from
// `general`; 0 when either word is empty.
double soundSimilarityOf(const LetterPairScores& scores, const LetterPairScores& general,
                         std::span<const Letter> first, std::span<const Letter> second,
                         const SoundAlignmentSettings& settings, std::vector<float>& row);

}  // namespace varlune
