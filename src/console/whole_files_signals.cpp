#include "console/whole_files_signals.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace varlune {

namespace {

constexpr std::size_t keptNameCount = 64;

// Slots a handler reads: a name is written whole before its slot is marked
// used, with the signals blocked, so a handler never sees half a name.
struct KeptNames {
  std::array<std::array<char, PATH_MAX>, keptNameCount> names{};
  std::array<volatile sig_atomic_t, keptNameCount> used{};
};

KeptNames keptNames;

constexpr std::array<int, 4> endSignals = {SIGINT, SIGHUP, SIGTERM, SIGPIPE};

extern "C" void removeTemporariesAndEnd(int signalNumber) {
  for (std::size_t slot = 0; slot < keptNameCount; ++slot) {
    if (keptNames.used[slot] != 0) ::unlink(keptNames.names[slot].data());
  }
  // The default action, once this handler returns, ends the process by the
  // signal that is then pending.
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
}

// Holds the end signals back for the life of the record, so that a file and
// its kept name appear and go together.
struct EndSignalsHeld {
  sigset_t before{};
  EndSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signalNumber : endSignals) sigaddset(&held, signalNumber);
    pthread_sigmask(SIG_BLOCK, &held, &before);
  }
  ~EndSignalsHeld() {
    const int callersErrno = errno;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = callersErrno;
  }
  EndSignalsHeld(const EndSignalsHeld&) = delete;
  EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;
};

int freeSlot() {
  for (std::size_t slot = 0; slot < keptNameCount; ++slot)
    if (keptNames.used[slot] == 0) return static_cast<int>(slot);
  return -1;
}

void forget(const std::string& name) {
  for (std::size_t slot = 0; slot < keptNameCount; ++slot) {
    if (keptNames.used[slot] != 0 && name == keptNames.names[slot].data()) {
      keptNames.used[slot] = 0;
      return;
    }
  }
}

}  // namespace

void removeTemporariesOnEndSignals() {
  for (int signalNumber : endSignals) {
    struct sigaction found {};
    if (sigaction(signalNumber, nullptr, &found) != 0 || found.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = removeTemporariesAndEnd;
    sigemptyset(&action.sa_mask);
    for (int other : endSignals) sigaddset(&action.sa_mask, other);
    sigaction(signalNumber, &action, nullptr);
  }
}

int createTemporaryFile(std::string& pattern) {
  if (pattern.size() >= PATH_MAX) {
    errno = ENAMETOOLONG;
    return -1;
  }
  EndSignalsHeld held;
  const int slot = freeSlot();
  if (slot < 0) {
    errno = EMFILE;
    return -1;
  }
  const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor < 0) return -1;
  std::memcpy(keptNames.names[slot].data(), pattern.c_str(), pattern.size() + 1);
  keptNames.used[slot] = 1;
  return descriptor;
}

bool renameTemporaryFile(const std::string& temporary, const std::string& finalName) {
  EndSignalsHeld held;
  if (std::rename(temporary.c_str(), finalName.c_str()) != 0) return false;
  forget(temporary);
  return true;
}

void removeTemporaryFile(const std::string& temporary) {
  EndSignalsHeld held;
  ::unlink(temporary.c_str());
  forget(temporary);
}

}  // namespace varlune
