#include "align/verdict.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace varlune {

namespace {

constexpr int noMatchRelatedness = -100;

}  // namespace

int relatednessOf(const Alignment& alignment) {
  const std::size_t length =
      std::min(alignment.alignedFirst.size(), alignment.alignedSecond.size());
  if (!alignment.matched || length == 0) return noMatchRelatedness;
  // The chain value over the aligned length is the average score per
  // position, a gap counting 0: 50 gives 0, 75 gives 100, 25 gives -100.
  const long relatedness = std::lround(
      (alignment.firstMatchChain / static_cast<double>(length) - 50.0) * 4.0);
  return static_cast<int>(std::clamp(relatedness, -100L, 100L));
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
      return "I am " + std::to_string(-relatedness) + "% sure that they are NOT related";
    case VerdictKind::unsure: break;
  }
  return "I have no idea whether they are related or not";
}

std::string judgeRelatedness(const Alignment& alignment) {
  return verdictSentence(relatednessOf(alignment));
}

void judgePair(const CorrespondenceTable& table, std::span<const Letter> first,
               std::span<const Letter> second, int minimumMatch, AlignmentWork* work,
               PairJudgement* judgement) {
  alignPair(table, first, second, minimumMatch, work, &judgement->alignment);
  judgement->relatedness = relatednessOf(judgement->alignment);
  judgement->verdict = verdictSentence(judgement->relatedness);
}

}  // namespace varlune
