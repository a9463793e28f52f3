#include "console/whole_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varlune {

namespace {

bool failWith(std::string* err, const std::string& what) {
  if (err != nullptr) *err = what + ": " + std::strerror(errno);
  return false;
}

}  // namespace

bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = EIO;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool readWholeFile(const std::string& name, std::string& contents, std::string* err) {
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return failWith(err, "cannot open " + name);
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    const bool isDirectory = S_ISDIR(status.st_mode);
    ::close(descriptor);
    if (err != nullptr) *err = name + (isDirectory ? " is a directory" : " is not a regular file");
    return false;
  }
  contents.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int readError = errno;
      ::close(descriptor);
      errno = readError;
      return failWith(err, "cannot read " + name);
    }
    if (got == 0) break;
    contents.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(descriptor);
  return true;
}

bool writeTemporaryFile(const std::string& finalName, std::string_view contents,
                        std::string& temporaryName, std::string* err) {
  // A name of its own that no other file has (mkstemp opens it exclusively),
  // so that nothing already there is overwritten before the rename.
  std::string pattern = finalName + ".tmp-XXXXXX";
  const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor < 0) return failWith(err, "cannot create a file beside " + finalName);
  temporaryName = pattern;
  // mkstemp makes the file private; the list gets the mode a new file gets.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  bool written = ::fchmod(descriptor, 0666 & ~mask) == 0 && writeAll(descriptor, contents) &&
                 ::fsync(descriptor) == 0;
  int reason = written ? 0 : errno;
  if (::close(descriptor) != 0 && written) {
    written = false;
    reason = errno;
  }
  if (!written) {
    ::unlink(temporaryName.c_str());
    errno = reason;
    return failWith(err, "cannot write " + temporaryName);
  }
  return true;
}

bool renameIntoPlace(const std::string& temporaryName, const std::string& finalName,
                     std::string* err) {
  if (std::rename(temporaryName.c_str(), finalName.c_str()) != 0) {
    return failWith(err, "cannot rename " + temporaryName + " to " + finalName);
  }
  return true;
}

void discardTemporaryFile(const std::string& temporaryName) {
  ::unlink(temporaryName.c_str());
}

}  // namespace varlune
