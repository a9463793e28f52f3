#include "align/similarity_rows.h"

#include <algorithm>
#include <cstring>

#include "align/chain_kernels.h"

namespace varlune {

namespace {

// The table's column of each letter of the second word; a letter without a
// place reads the zero after the end of a widened score row.
struct ColumnsOfWord {
  int indexes[maxWordLetters];
  int count = 0;
  bool allPlaced = true;
};

void findColumns(const CorrespondenceTable& table, std::span<const Letter> second,
                 ColumnsOfWord& columns) {
  columns.count = static_cast<int>(second.size());
  columns.allPlaced = true;
  for (int j = 0; j < columns.count; ++j) {
    const int index = letterIndex(table, second[static_cast<std::size_t>(j)]);
    columns.allPlaced = columns.allPlaced && index >= 0;
    columns.indexes[j] = index >= 0 ? index : table.letterCount;
  }
}

void gatherRow(const std::uint8_t* scores, const ColumnsOfWord& columns, std::uint8_t* row) {
  for (int j = 0; j < columns.count; ++j) row[j] = scores[columns.indexes[j]];
}

// The row of `letter`, gathered straight from the table when every letter of
// the second word has a place there, or else from a copy of the score row
// widened by a zero.
void gatherLetterRow(const CorrespondenceTable& table, Letter letter,
                     const ColumnsOfWord& columns, std::vector<std::uint8_t>& widened,
                     std::uint8_t* row) {
  const auto letters = static_cast<std::size_t>(table.letterCount);
  const std::uint8_t* scores = table.matchScores.data() + letter * letters;
  if (columns.allPlaced) {
    gatherRow(scores, columns, row);
    return;
  }
  widened.assign(scores, scores + letters);
  widened.push_back(0);
  gatherRow(widened.data(), columns, row);
}

// A row copied sixteen bytes at a time: rows are short, and a copy of
// unknown length costs more to start than these take.
void copyRow(const std::uint8_t* from, std::size_t length, std::uint8_t* to) {
  constexpr std::size_t chunk = 16;
  std::size_t k = 0;
  for (; k + chunk <= length; k += chunk) std::memcpy(to + k, from + k, chunk);
  for (; k < length; ++k) to[k] = from[k];
}

// The second word's letters as slots of a small score table: each distinct
// letter with a place in the table takes a slot, as first met, and every
// letter without one shares a slot that scores 0. Most words have few
// distinct letters, so a row is then looked up a vector at a time.
struct ColumnSlots {
  std::uint8_t slots[maxWordLetters];
  Letter letters[lookupTableSlots];
  int letterCount = 0;
  bool fits = false;  // all the slots fit a lookup table
};

void findSlots(const CorrespondenceTable& table, std::span<const Letter> second,
               ColumnSlots& columns) {
  columns.letterCount = 0;
  columns.fits = table.letterCount <= maxLetterCodes;
  if (!columns.fits) return;
  constexpr std::uint8_t noSlot = 0xFF;
  std::uint8_t slotOf[maxLetterCodes];
  for (Letter letter : second)
    if (hasPlace(table, letter)) slotOf[letter] = noSlot;
  // The shared slot of the letters without a place, the table's last.
  constexpr auto zeroSlot = static_cast<std::uint8_t>(lookupTableSlots - 1);
  for (std::size_t j = 0; j < second.size(); ++j) {
    const Letter letter = second[j];
    if (!hasPlace(table, letter)) {
      columns.slots[j] = zeroSlot;
      continue;
    }
    if (slotOf[letter] == noSlot) {
      if (columns.letterCount == zeroSlot) {
        columns.fits = false;
        return;
      }
      slotOf[letter] = static_cast<std::uint8_t>(columns.letterCount);
      columns.letters[columns.letterCount++] = letter;
    }
    columns.slots[j] = slotOf[letter];
  }
}

// The scores of `letter` against the slots' letters, zero in the others.
void lookUpLetterRow(const CorrespondenceTable& table, Letter letter,
                     const ColumnSlots& columns, int width, std::uint8_t* row) {
  const auto letters = static_cast<std::size_t>(table.letterCount);
  const std::uint8_t* scores = table.matchScores.data() + letter * letters;
  std::uint8_t scoresOfSlots[lookupTableSlots] = {};
  for (int k = 0; k < columns.letterCount; ++k) scoresOfSlots[k] = scores[columns.letters[k]];
  lookUpRow(scoresOfSlots, columns.slots, width, row);
}

// A letter of the first word met before, and the row that holds its scores.
struct GatheredLetter {
  Letter letter;
  std::size_t row;
};

}  // namespace

void fillSimilarityRows(const CorrespondenceTable& table, std::span<const Letter> first,
                        std::span<const Letter> second, std::uint8_t* similarity,
                        std::size_t stride) {
  ColumnsOfWord columns;
  ColumnSlots slots;
  findSlots(table, second, slots);
  if (!slots.fits) findColumns(table, second, columns);
  const std::size_t width = second.size();
  std::vector<std::uint8_t> widened;
  GatheredLetter gathered[maxWordLetters];
  int gatheredCount = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    std::uint8_t* row = similarity + i * stride;
    const Letter letter = first[i];
    if (!hasPlace(table, letter)) {
      std::fill(row, row + stride, std::uint8_t{0});
      continue;
    }
    const GatheredLetter* begin = gathered;
    const GatheredLetter* end = begin + gatheredCount;
    const GatheredLetter* seen = std::find_if(
        begin, end, [letter](const GatheredLetter& g) { return g.letter == letter; });
    if (seen != end) {
      copyRow(similarity + seen->row * stride, stride, row);
      continue;
    }
    if (slots.fits) {
      lookUpLetterRow(table, letter, slots, static_cast<int>(width), row);
    } else {
      gatherLetterRow(table, letter, columns, widened, row);
    }
    std::fill(row + width, row + stride, std::uint8_t{0});
    gathered[gatheredCount++] = {letter, i};
  }
}

}  // namespace varlune
