// A request to give up long work before its end: a flag that someone else
// raises (a signal handler, another thread) and that the work reads between
// its steps. Work that reads a raised flag ends at once, having done part of
// its job, and says so. A flag that points nowhere is never raised.
#pragma once
#include <atomic>

namespace varlune {

// A signal handler may raise it only when it takes no lock.
static_assert(std::atomic<bool>::is_always_lock_free);

// A second flag may stand beside the first: work run for a caller that
// gives it up on its own account (another list's loading that failed) as
// well as on a signal.
struct CancelFlag {
  const std::atomic<bool>* raised = nullptr;
  const std::atomic<bool>* alsoRaised = nullptr;
};

inline bool cancelRaised(CancelFlag flag) {
  return (flag.raised != nullptr && flag.raised->load(std::memory_order_relaxed)) ||
         (flag.alsoRaised != nullptr && flag.alsoRaised->load(std::memory_order_relaxed));
}

}  // namespace varlune
