/*
 * Turns an aligned pair into a whole number from -100 to 100, and that number into an English
 * sentence. The number grows with the chain value per aligned position, and the sentence is picked
 * by the same thresholds as the verdict kind, so the two agree. Judging a pair runs alignment,
 * number and sentence in that order, each step reading what the one before it stored.
 */
#include "align/verdict.h"

#include <algorithm>
#include <cstddef>

#include "stats/rounding.h"

namespace varlune {

namespace {

constexpr int noMatchRelatedness = -100;

}  // namespace

int relatednessOfChain(std::uint16_t firstMatchChain, std::size_t alignedLength, bool matched) {
  // An empty alignment leaves before the division below, which would otherwise divide by zero.
  if (!matched || alignedLength == 0) return noMatchRelatedness;
  // The chain value over the aligned length is the average score per
  // position, a gap counting 0: 50 gives 0, 75 gives 100, 25 gives -100.
  const long relatedness =
      roundHalfAway((firstMatchChain / static_cast<double>(alignedLength) - 50.0) * 4.0);
  // An average of 80 comes to 120 before the clamp and is returned as 100.
  return static_cast<int>(std::clamp(relatedness, -100L, 100L));
}

int relatednessOf(const Alignment& alignment) {
  return relatednessOfChain(
      alignment.firstMatchChain,
      std::min(alignment.alignedFirst.size(), alignment.alignedSecond.size()), alignment.matched);
}

VerdictKind verdictKindOf(int relatedness) {
  if (relatedness > 10) return VerdictKind::related;
  if (relatedness < -10) return VerdictKind::notRelated;
  return VerdictKind::unsure;
}

std::string verdictSentence(int relatedness) {
  switch (verdictKindOf(relatedness)) {
    case VerdictKind::related:
      return "I am " + std::to_string(relatedness) + "% sure that they ARE related";
    case VerdictKind::notRelated:
      // The sign moves into the wording: -40 reads as 40% sure that they are NOT related.
      return "I am " + std::to_string(-relatedness) + "% sure that they are NOT related";
    case VerdictKind::unsure: break;
  }
  return "I have no idea whether they are related or not";
}

std::string verdictSentenceOf(const Alignment& alignment) {
  return verdictSentence(relatednessOf(alignment));
}

void judgePair(const CorrespondenceTable& table, std::span<const Letter> first,
               std::span<const Letter> second, int minimumMatch, AlignmentWork& work,
               PairJudgement& judgement) {
  alignPair(table, first, second, minimumMatch, work, judgement.alignment);
  judgement.relatedness = relatednessOf(judgement.alignment);
  judgement.verdict = verdictSentence(judgement.relatedness);
}

}  // namespace varlune
