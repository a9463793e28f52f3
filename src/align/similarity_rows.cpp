#include "align/similarity_rows.h"

#include <algorithm>
#include <cstring>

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
  findColumns(table, second, columns);
  const auto width = static_cast<std::size_t>(columns.count);
  std::vector<std::uint8_t> widened;
  GatheredLetter gathered[maxWordLetters];
  int gatheredCount = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    std::uint8_t* row = similarity + i * stride;
    const Letter letter = first[i];
    if (letterIndex(table, letter) < 0) {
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
    gatherLetterRow(table, letter, columns, widened, row);
    std::fill(row + width, row + stride, std::uint8_t{0});
    gathered[gatheredCount++] = {letter, i};
  }
}

}  // namespace varlune
