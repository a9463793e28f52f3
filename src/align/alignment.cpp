#include "align/alignment.h"

#include <algorithm>
#include <cstddef>

#include "align/chain_kernels.h"
#include "align/chain_trace.h"
#include "align/similarity_rows.h"

namespace varlune {

namespace {

// The part of a word that the grids can hold; letters beyond it can only
// face gaps.
int gridLength(std::size_t wordLength) {
  return static_cast<int>(std::min<std::size_t>(wordLength, maxWordLetters));
}

std::size_t cellAt(const AlignmentWork& work, int row, int column) {
  return static_cast<std::size_t>(row - 1) * work.stride + static_cast<std::size_t>(column - 1);
}

// Room for two words of maxWordLetters at the widest stride; a default work
// space grows here on its first use.
void ensureGrids(AlignmentWork& work) {
  const std::size_t widest = chainRowStride(maxWordLetters);
  const std::size_t entries = chainGridEntries(maxWordLetters, widest);
  if (work.similarityGrid.size() < entries) work.similarityGrid.assign(entries, 0);
  if (work.chainGrid.size() < entries) work.chainGrid.assign(entries, 0);
  if (work.chainMaxima.size() < chainMaximaEntries(widest))
    work.chainMaxima.assign(chainMaximaEntries(widest), 0);
}

void appendPair(std::vector<Letter>& alignedFirst, std::vector<Letter>& alignedSecond,
                Letter firstLetter, Letter secondLetter) {
  alignedFirst.push_back(firstLetter);
  alignedSecond.push_back(secondLetter);
}

}  // namespace

namespace {

// Letters into the aligned strings, a gap where an index is -1.
struct LetterPositions {
  std::span<const Letter> first;
  std::span<const Letter> second;
  std::vector<Letter>& alignedFirst;
  std::vector<Letter>& alignedSecond;

  void operator()(int firstIndex, int secondIndex) const {
    appendPair(alignedFirst, alignedSecond,
               firstIndex < 0 ? gapLetter : first[static_cast<std::size_t>(firstIndex)],
               secondIndex < 0 ? gapLetter : second[static_cast<std::size_t>(secondIndex)]);
  }
};

}  // namespace

std::uint8_t similarityAt(const AlignmentWork& work, int row, int column) {
  return work.similarityGrid[cellAt(work, row, column)];
}

std::uint16_t chainAt(const AlignmentWork& work, int row, int column) {
  return work.chainGrid[cellAt(work, row, column)];
}

// The rows are as wide as the second word, rounded up to whole vectors.
void fillSimilarityGrid(const CorrespondenceTable& table, std::span<const Letter> first,
                        std::span<const Letter> second, AlignmentWork& work) {
  ensureGrids(work);
  work.rows = gridLength(first.size());
  work.columns = gridLength(second.size());
  work.stride = chainRowStride(work.columns);
  work.largestChain = 0;
  fillSimilarityRows(table, first.first(static_cast<std::size_t>(work.rows)),
                     second.first(static_cast<std::size_t>(work.columns)),
                     work.similarityGrid.data(), work.stride);
}

// Row by row from the last: a cell needs only the cells below and right of
// it, so this gives the values that column by column from the right gives.
// The best successor of a cell is the running maximum of the rows below,
// kept for one row at a time.
void fillChainGrid(int minimumMatch, AlignmentWork& work) {
  work.largestChain = fillChainRows(work.similarityGrid.data(), work.chainGrid.data(),
                                    work.stride, work.rows, work.columns, minimumMatch,
                                    work.chainMaxima.data());
}

void alignmentOfCells(std::span<const Letter> first, std::span<const Letter> second,
                      std::span<const MatchedCell> cells, std::uint16_t largestChain,
                      Alignment& alignment) {
  alignment.alignedFirst.clear();
  alignment.alignedSecond.clear();
  alignment.matched = !cells.empty();
  alignment.firstMatchChain = cells.empty() ? 0 : largestChain;
  walkAlignment(cells, first.size(), second.size(),
                LetterPositions{first, second, alignment.alignedFirst, alignment.alignedSecond});
}

// The matched cells come from traceChain, which takes each search's largest
// value from the cell matched before it; the strings are built around them.
void alignWords(const AlignmentWork& work, std::span<const Letter> first,
                std::span<const Letter> second, int minimumMatch, Alignment& alignment) {
  const int rows = std::min(gridLength(first.size()), work.rows);
  const int columns = std::min(gridLength(second.size()), work.columns);
  ChainMatch matches[maxWordLetters];
  const int count = rows == 0 || columns == 0
                        ? 0
                        : traceChain(work.chainGrid.data(), work.similarityGrid.data(),
                                     work.stride, rows, columns, minimumMatch,
                                     work.largestChain, matches);
  MatchedCell cells[maxWordLetters];
  for (int k = 0; k < count; ++k)
    cells[k] = {static_cast<std::uint8_t>(matches[k].row), static_cast<std::uint8_t>(matches[k].column)};
  const std::uint16_t firstChain =
      count > 0 ? chainAt(work, matches[0].row + 1, matches[0].column + 1) : 0;
  alignmentOfCells(first, second, std::span<const MatchedCell>(cells, static_cast<std::size_t>(count)),
                   firstChain, alignment);
}

void alignPair(const CorrespondenceTable& table, std::span<const Letter> first,
               std::span<const Letter> second, int minimumMatch, AlignmentWork& work,
               Alignment& alignment) {
  fillSimilarityGrid(table, first, second, work);
  fillChainGrid(minimumMatch, work);
  alignWords(work, first, second, minimumMatch, alignment);
}

AlignmentWork newAlignmentWork() {
  AlignmentWork work;
  ensureGrids(work);
  return work;
}

}  // namespace varlune
