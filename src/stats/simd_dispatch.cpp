#include "stats/simd_dispatch.h"

#include <cpuid.h>

// As every file built per instruction set leaves them out.
#ifndef HWY_DISABLED_TARGETS
#define HWY_DISABLED_TARGETS (HWY_AVX3 | HWY_AVX3_DL)
#endif
#include <hwy/targets.h>

#include <atomic>

namespace varlune {

namespace {

// The Highway target of each place; the last is the plain fallback.
constexpr std::int64_t targetOfPlace[simdTableSize] = {
    HWY_AVX2, HWY_SSE4, HWY_SSSE3, (HWY_TARGETS & HWY_SCALAR) != 0 ? HWY_SCALAR : HWY_EMU128};

// What the code built for each instruction set uses (Highway builds it
// with these features), from the processor's feature bits; AVX needs the
// operating system to keep the wide registers too.
int bestPlaceOfThisProcessor() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(1, &a, &b, &c, &d) == 0) return simdTableSize - 1;
  auto has = [](unsigned reg, int bit) { return ((reg >> bit) & 1u) != 0; };
  const bool ssse3 = has(d, 26) && has(c, 0) && has(c, 9);  // SSE2, SSE3, SSSE3
  const bool sse4 = ssse3 && has(c, 19) && has(c, 20) && has(c, 1) && has(c, 25);
  bool avx2 = false;
  if (sse4 && has(c, 27) && has(c, 28) && has(c, 12) && has(c, 29)) {  // XSAVE by the OS, AVX, FMA, F16C
    unsigned low = 0, high = 0;
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    const bool wideRegisters = (low & 6u) == 6u;
    unsigned a7 = 0, b7 = 0, c7 = 0, d7 = 0;
    if (wideRegisters && __get_cpuid_count(7, 0, &a7, &b7, &c7, &d7) != 0)
      avx2 = has(b7, 5) && has(b7, 3) && has(b7, 8);  // AVX2, BMI1, BMI2
  }
  if (avx2) return 0;
  if (sse4) return 1;
  if (ssse3) return 2;
  return simdTableSize - 1;
}

int processorPlace() {
  static const int place = bestPlaceOfThisProcessor();
  return place;
}

// A place forced by useSimdTarget, or -1.
std::atomic<int> forcedPlace{-1};

}  // namespace

int chosenSimdPlace() {
  const int forced = forcedPlace.load(std::memory_order_relaxed);
  return forced >= 0 ? forced : processorPlace();
}

std::vector<std::int64_t> usableSimdTargets() {
  std::vector<std::int64_t> targets;
  for (int place = processorPlace(); place < simdTableSize; ++place)
    if ((HWY_TARGETS & targetOfPlace[place]) != 0) targets.push_back(targetOfPlace[place]);
  return targets;
}

void useSimdTarget(std::int64_t target) {
  int place = -1;
  for (int p = 0; p < simdTableSize; ++p)
    if (targetOfPlace[p] == target) place = p;
  forcedPlace.store(place, std::memory_order_relaxed);
}

std::string simdTargetName(std::int64_t target) { return hwy::TargetName(target); }

}  // namespace varlune
