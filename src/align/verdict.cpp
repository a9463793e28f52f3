#include "align/verdict.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace varlune {

namespace {

constexpr int noMatchRelatedness = -100;

// The positions, in the first and in the second word, of the letters of the
// first matched pair: where the trace began. False when nothing matched.
bool firstMatchedCell(const std::vector<Letter>& alignedFirst,
                      const std::vector<Letter>& alignedSecond, int& firstPosition,
                      int& secondPosition) {
  const std::size_t length = std::min(alignedFirst.size(), alignedSecond.size());
  firstPosition = 0;
  secondPosition = 0;
  for (std::size_t p = 0; p < length; ++p) {
    const bool firstHoldsLetter = alignedFirst[p] != gapLetter;
    const bool secondHoldsLetter = alignedSecond[p] != gapLetter;
    firstPosition += firstHoldsLetter;
    secondPosition += secondHoldsLetter;
    if (firstHoldsLetter && secondHoldsLetter) return true;
  }
  return false;
}

}  // namespace

int relatednessOf(const CorrespondenceTable& table,
                  const std::vector<Letter>& alignedFirst,
                  const std::vector<Letter>& alignedSecond) {
  int firstPosition = 0;
  int secondPosition = 0;
  if (!firstMatchedCell(alignedFirst, alignedSecond, firstPosition, secondPosition))
    return noMatchRelatedness;
  if (firstPosition > maxWordLetters || secondPosition > maxWordLetters)
    return noMatchRelatedness;
  const std::size_t cell = static_cast<std::size_t>(firstPosition) * gridSize + secondPosition;
  if (cell >= table.chainGrid.size()) return noMatchRelatedness;
  // The chain value over the aligned length is the average score per
  // position, a gap counting 0: 50 gives 0, 75 gives 100, 25 gives -100.
  const double length = static_cast<double>(std::min(alignedFirst.size(), alignedSecond.size()));
  const long relatedness = std::lround((table.chainGrid[cell] / length - 50.0) * 4.0);
  return static_cast<int>(std::clamp(relatedness, -100L, 100L));
}

std::string judgeRelatedness(const CorrespondenceTable& table,
                             const std::vector<Letter>& alignedFirst,
                             const std::vector<Letter>& alignedSecond) {
  const int relatedness = relatednessOf(table, alignedFirst, alignedSecond);
  if (relatedness > 10)
    return "I am " + std::to_string(relatedness) + "% sure that they ARE related";
  if (relatedness < -10)
    return "I am " + std::to_string(-relatedness) + "% sure that they are NOT related";
  return "I have no idea whether they are related or not";
}

}  // namespace varlune
