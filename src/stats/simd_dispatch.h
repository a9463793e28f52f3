// Which instruction set the inner loops run on. Each loop is built by
// Google Highway once per instruction set (AVX2, SSE4, SSSE3 and the plain
// one for baseline x86-64); the best that this processor runs is chosen
// when first asked, from the processor's own feature bits, with no call into
// Highway's run-time library, whose start-up alone (it measures a timer's
// resolution) would take milliseconds of every run. Every instruction set
// gives the same values.
//
// In a file built per instruction set, which leaves out AVX-512 as every
// such file does (a processor that has it takes the AVX2 loops), after
// HWY_ONCE:
//   VARLUNE_SIMD_EXPORT(Function);
//   ... VARLUNE_SIMD_DISPATCH(Function)(arguments) ...
#pragma once
#include <cstdint>
#include <string>
#include <vector>


namespace varlune {

// The places of the instruction sets in a dispatch table, best first.
constexpr int simdTableSize = 4;

// The place of the instruction set in use.
int chosenSimdPlace();

// The first instruction set from the chosen one down that the table holds.
template <typename Function>
Function simdChoice(Function const (&table)[simdTableSize]) {
  for (int place = chosenSimdPlace(); place < simdTableSize; ++place)
    if (table[place] != nullptr) return table[place];
  return table[simdTableSize - 1];
}

// The instruction sets the loops are built for and this processor runs, best
// first, each as its Highway target bit.
std::vector<std::int64_t> usableSimdTargets();
// Makes every later call use `target` (one of usableSimdTargets); 0 gives
// the choice back to the processor. For tests and benchmarks, on one thread.
void useSimdTarget(std::int64_t target);
// The name of an instruction set ("AVX2", "SSE4", ...).
std::string simdTargetName(std::int64_t target);

}  // namespace varlune

#define VARLUNE_SIMD_EXPORT(FUNCTION)                                                  \
  static decltype(&HWY_STATIC_DISPATCH(FUNCTION)) const HWY_CONCAT(FUNCTION, SimdTable)[ \
      ::varlune::simdTableSize] = {HWY_CHOOSE_AVX2(FUNCTION), HWY_CHOOSE_SSE4(FUNCTION), \
                                   HWY_CHOOSE_SSSE3(FUNCTION), HWY_CHOOSE_FALLBACK(FUNCTION)}
#define VARLUNE_SIMD_DISPATCH(FUNCTION) \
  (*::varlune::simdChoice(HWY_CONCAT(FUNCTION, SimdTable)))
