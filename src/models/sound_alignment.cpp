/*
 * Scores and aligns words by dynamic programming over a table of letter pair scores.
 * generalLetterScores turns the letters of both lists into sounds once and stores the score of
 * each pair, so that the alignments only look codes up. alignmentTotal keeps a single row of the
 * grid and returns the total alone, while alignBySound keeps the whole grid because it walks back
 * through it to recover the letters. Both fill by the same recurrence and have to stay in step.
 * soundSimilarityOf sets the total against the two words' self scores.
 */
#include "models/sound_alignment.h"

#include <algorithm>

#include "models/sound_classes.h"

namespace varlune {

namespace {

// For a code below firstExtraLetter the view points at the caller's `ascii`, so it holds only
// until the next call with the same variable. An extra letter without a spelling gives an empty
// view.
std::string_view spellingOfCode(const Alphabet& alphabet, Letter code, char& ascii) {
  if (code >= firstExtraLetter) {
    const std::size_t extra = code - firstExtraLetter;
    return extra < alphabet.extraSpellings.size() ? std::string_view(alphabet.extraSpellings[extra])
                                                  : std::string_view();
  }
  ascii = static_cast<char>(code);
  return std::string_view(&ascii, 1);
}

// The distinct letters of a list, in code order, each given its index; the
// other codes the index after them.
void indexLetters(const ListLetters& letters, int letterCount, std::vector<std::int32_t>& indexOf,
                  std::vector<Letter>& used) {
  std::vector<bool> seen(static_cast<std::size_t>(letterCount), false);
  for (Letter code : letters.codes) {
    if (code < letterCount) seen[code] = true;
  }
  used.clear();
  for (int code = 0; code < letterCount; ++code) {
    if (seen[static_cast<std::size_t>(code)]) used.push_back(static_cast<Letter>(code));
  }
  // With only codes 97 and 99 in use, they get 0 and 1 and all other codes get 2, the place kept
  // for other letters.
  indexOf.assign(static_cast<std::size_t>(letterCount), static_cast<std::int32_t>(used.size()));
  for (std::size_t k = 0; k < used.size(); ++k) indexOf[used[k]] = static_cast<std::int32_t>(k);
}

std::size_t indexOfLetter(const std::vector<std::int32_t>& indexOf, std::size_t others,
                          Letter code) {
  // A code beyond the table goes to the same last place as an unused one, so the lookup stays
  // inside the table.
  return code < indexOf.size() ? static_cast<std::size_t>(indexOf[code]) : others;
}

float selfTotal(const std::vector<float>& self, const std::vector<std::int32_t>& indexOf,
                std::span<const Letter> word) {
  float total = 0;
  // The last self score is that of other letters, 0: they add nothing here, though they cost 5
  // when paired. `self` therefore needs at least that one entry.
  for (Letter code : word) total += self[indexOfLetter(indexOf, self.size() - 1, code)];
  return total;
}

constexpr float otherLetterScore = -5;

}  // namespace

std::size_t rowOfLetter(const LetterPairScores& scores, Letter code) {
  return indexOfLetter(scores.rowOf, scores.rowLetters.size(), code);
}

std::size_t columnOfLetter(const LetterPairScores& scores, Letter code) {
  return indexOfLetter(scores.columnOf, scores.columnLetters.size(), code);
}

LetterPairScores generalLetterScores(const PreparedRun& run) {
  LetterPairScores scores;
  const int letterCount = letterCodeCount(run.alphabet);
  indexLetters(run.firstLetters, letterCount, scores.rowOf, scores.rowLetters);
  indexLetters(run.secondLetters, letterCount, scores.columnOf, scores.columnLetters);
  std::vector<Sound> rowSounds;
  std::vector<Sound> columnSounds;
  char ascii = 0;
  for (Letter code : scores.rowLetters)
    rowSounds.push_back(soundOf(spellingOfCode(run.alphabet, code, ascii)));
  for (Letter code : scores.columnLetters)
    columnSounds.push_back(soundOf(spellingOfCode(run.alphabet, code, ascii)));
  const std::size_t rows = scores.rowLetters.size() + 1;
  const std::size_t columns = scores.columnLetters.size() + 1;
  // Three letters against two make 4 x 3 scores; the loops below leave the last row and the last
  // column at this value.
  scores.scores.assign(rows * columns, otherLetterScore);
  for (std::size_t r = 0; r + 1 < rows; ++r) {
    for (std::size_t c = 0; c + 1 < columns; ++c) {
      // Whether the codes are equal counts only when a sound is unknown, so two different letters
      // with the same known features still score in full.
      scores.scores[r * columns + c] = static_cast<float>(soundSimilarity(
          rowSounds[r], columnSounds[c], scores.rowLetters[r] == scores.columnLetters[c]));
    }
    scores.rowSelf.push_back(static_cast<float>(soundSimilarity(rowSounds[r], rowSounds[r], true)));
  }
  scores.rowSelf.push_back(0);
  for (std::size_t c = 0; c + 1 < columns; ++c)
    scores.columnSelf.push_back(
        static_cast<float>(soundSimilarity(columnSounds[c], columnSounds[c], true)));
  scores.columnSelf.push_back(0);
  return scores;
}

float alignmentTotal(const LetterPairScores& scores, std::span<const Letter> first,
                     std::span<const Letter> second, const SoundAlignmentSettings& settings,
                     std::vector<float>& row) {
  const std::size_t m = second.size();
  const std::size_t columns = scores.columnLetters.size() + 1;
  const float leadingGap = settings.freeEnds ? 0.0f : settings.gap;
  // row[j]: the best total of the first word's letters so far against the
  // second word's first j letters.
  row.resize(m + 1);
  for (std::size_t j = 0; j <= m; ++j) row[j] = leadingGap * static_cast<float>(j);
  // Starts from the cell where the first word has used no letter, so that with free ends the two
  // words may also not overlap at all.
  float bestLastColumn = row[m];
  for (std::size_t i = 1; i <= first.size(); ++i) {
    const float* pairScores = scores.scores.data() + rowOfLetter(scores, first[i - 1]) * columns;
    // Keeps the previous row's cell j - 1, which row[j - 1] no longer holds once this row has
    // overwritten it.
    float diagonal = row[0];
    row[0] = leadingGap * static_cast<float>(i);
    for (std::size_t j = 1; j <= m; ++j) {
      const float above = row[j];
      const float matched = diagonal + pairScores[columnOfLetter(scores, second[j - 1])];
      // Before the assignment row[j] is the cell above, a gap in the second word; row[j - 1] is
      // already this row's, a gap in the first.
      row[j] = std::max({matched, above + settings.gap, row[j - 1] + settings.gap});
      diagonal = above;
    }
    bestLastColumn = std::max(bestLastColumn, row[m]);
  }
  // Take "ka" against "a", with 5 for the matching vowels and a gap of -3: whole words give -3 + 5
  // = 2, free ends give 5. With free ends row[0] is 0, so the total is never negative.
  if (!settings.freeEnds) return row[m];
  // Free ends: the alignment may stop at the end of either word.
  return std::max(bestLastColumn, *std::max_element(row.begin(), row.end()));
}

void alignBySound(const LetterPairScores& scores, std::span<const Letter> first,
                  std::span<const Letter> second, const SoundAlignmentSettings& settings,
                  std::vector<float>& grid, std::vector<Letter>& alignedFirst,
                  std::vector<Letter>& alignedSecond) {
  const std::size_t n = first.size();
  const std::size_t m = second.size();
  const std::size_t columns = scores.columnLetters.size() + 1;
  const std::size_t width = m + 1;
  const float leadingGap = settings.freeEnds ? 0.0f : settings.gap;
  grid.assign((n + 1) * width, 0);
  for (std::size_t j = 0; j <= m; ++j) grid[j] = leadingGap * static_cast<float>(j);
  for (std::size_t i = 1; i <= n; ++i) {
    const float* pairScores = scores.scores.data() + rowOfLetter(scores, first[i - 1]) * columns;
    grid[i * width] = leadingGap * static_cast<float>(i);
    for (std::size_t j = 1; j <= m; ++j) {
      grid[i * width + j] =
          std::max({grid[(i - 1) * width + j - 1] + pairScores[columnOfLetter(scores, second[j - 1])],
                    grid[(i - 1) * width + j] + settings.gap, grid[i * width + j - 1] + settings.gap});
    }
  }
  // Where the trace starts: the last cell, or with free ends the best cell
  // of the last row or column.
  std::size_t i = n;
  std::size_t j = m;
  if (settings.freeEnds) {
    // The comparisons are strict, so a tie stays with the corner. For "ak" against "a" the corner
    // holds 5 - 3 = 2, but the cell after the first letter holds 5, and the trace starts there.
    float best = grid[n * width + m];
    for (std::size_t k = 0; k <= m; ++k) {
      if (grid[n * width + k] > best) { best = grid[n * width + k]; i = n; j = k; }
    }
    for (std::size_t k = 0; k <= n; ++k) {
      if (grid[k * width + m] > best) { best = grid[k * width + m]; i = k; j = m; }
    }
  }
  alignedFirst.clear();
  alignedSecond.clear();
  // The letters beyond the starting cell face gaps. They go in last letter first, because the
  // alignment is built backwards and reversed at the end. At most one of these two loops runs, as
  // i is n or j is m.
  for (std::size_t k = n; k > i; --k) { alignedFirst.push_back(first[k - 1]); alignedSecond.push_back(gapLetter); }
  for (std::size_t k = m; k > j; --k) { alignedFirst.push_back(gapLetter); alignedSecond.push_back(second[k - 1]); }
  while (i > 0 || j > 0) {
    const float here = grid[i * width + j];
    if (i > 0 && j > 0) {
      const float pair = scores.scores[rowOfLetter(scores, first[i - 1]) * columns +
                                       columnOfLetter(scores, second[j - 1])];
      // The equality can be exact because the sum is built from the same values as in the fill; a
      // change to one of the two expressions must be made in both. Where several ways tie, a
      // letter pair goes before a gap.
      if (here == grid[(i - 1) * width + j - 1] + pair) {
        alignedFirst.push_back(first[--i]);
        alignedSecond.push_back(second[--j]);
        continue;
      }
    }
    // Column 0 was filled at leadingGap a letter, so a step up along it costs that and not the
    // inner gap.
    const float fromAbove = i > 0 ? grid[(i - 1) * width + j] + (j == 0 ? leadingGap : settings.gap) : -1e30f;
    // At j == 0 the only way left is up, so no comparison is needed; at i == 0 the other branch
    // takes the rest of the second word.
    if (i > 0 && (j == 0 || here == fromAbove)) {
      alignedFirst.push_back(first[--i]);
      alignedSecond.push_back(gapLetter);
    } else {
      alignedFirst.push_back(gapLetter);
      alignedSecond.push_back(second[--j]);
    }
  }
  std::reverse(alignedFirst.begin(), alignedFirst.end());
  std::reverse(alignedSecond.begin(), alignedSecond.end());
}

double soundSimilarityOf(const LetterPairScores& scores, const LetterPairScores& general,
                         std::span<const Letter> first, std::span<const Letter> second,
                         const SoundAlignmentSettings& settings, std::vector<float>& row) {
  if (first.empty() || second.empty()) return 0;
  const float self = selfTotal(general.rowSelf, general.rowOf, first) +
                     selfTotal(general.columnSelf, general.columnOf, second);
  // Words made wholly of other letters have a self score of 0, which must not become the divisor.
  if (self <= 0) return 0;
  // Nothing caps the result at 1: pair scores in `scores` above the letters' self scores in
  // `general` can take it higher. For "ka" and "a" above, the self scores are 15 and 5, so free
  // ends give 2 x 5 / 20 = 0.5.
  return 2.0 * alignmentTotal(scores, first, second, settings, row) / self;
}

}  // namespace varlune
