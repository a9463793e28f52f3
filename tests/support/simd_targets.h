// Running a check on every instruction set the loops are built for and
// this processor runs, each named in the failures it gives.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "stats/simd_dispatch.h"

namespace varlune::testing {

template <typename Check>
void onEveryInstructionSet(Check check) {
  for (std::int64_t target : usableSimdTargets()) {
    SCOPED_TRACE(simdTargetName(target));
    useSimdTarget(target);
    check();
    useSimdTarget(0);
  }
}

}  // namespace varlune::testing
