// Judging an aligned pair: how sure the program is that the two words are
// related, or that they are not.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "align/alignment.h"

namespace varlune {

// -100 to 100, from the chain value of the first matched pair over the
// aligned length; -100 when nothing matched.
int relatednessOf(const Alignment& alignment);
// The same from what an alignment gives: the chain value at its first
// matched pair, its length, and whether any pair matched.
int relatednessOfChain(std::uint16_t firstMatchChain, std::size_t alignedLength, bool matched);

// The three cases of the verdict sentence: related above 10, not related
// below -10, no idea from -10 to 10.
enum class VerdictKind { related, unsure, notRelated };
VerdictKind verdictKindOf(int relatedness);

// The verdict sentence for a relatedness, without its closing full stop.
std::string verdictSentence(int relatedness);
// The verdict sentence of an alignment.
std::string verdictSentenceOf(const Alignment& alignment);

// One word pair aligned and judged.
struct PairJudgement {
  Alignment alignment;
  int relatedness = -100;
  std::string verdict;
};

// Aligns the pair over the table in `work` and judges it.
void judgePair(const CorrespondenceTable& table, std::span<const Letter> first,
               std::span<const Letter> second, int minimumMatch, AlignmentWork& work,
               PairJudgement& judgement);

}  // namespace varlune
