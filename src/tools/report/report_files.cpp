/*
 * Reads whole input files and writes whole outputs over POSIX descriptors, reporting failures as a
 * message with the system's reason. An ordinary output is written to a temporary file beside its
 * target and then renamed over it, so the old content stays until the new one is complete.
 * Terminals, pipes and devices are written directly instead. Since later calls may change errno,
 * it is copied at the point of failure and turned into text afterwards.
 */
#include "tools/report/report_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <vector>

#include "console/whole_files.h"

namespace varlune {

namespace {

std::string reasonOf(int error) { return std::strerror(error); }

// Wraps the shared writeAll of the same name and saves errno right after a failure, before the
// caller closes the descriptor. On success `error` is left unchanged.
bool writeAll(int descriptor, std::string_view contents, int& error) {
  if (varlune::writeAll(descriptor, contents)) return true;
  error = errno;
  return false;
}

// The mode a file created with open() would get: 0666 less the umask.
mode_t newFileMode() {
  // The umask can be read only by setting it, so it is set to 0 and put back at once. With a umask
  // of 022 the result is 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool readReportInput(const std::string& fileName, std::string& contents, std::string* err) {
  const int descriptor = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    *err = "cannot open \"" + fileName + "\": " + reasonOf(errno);
    return false;
  }
  struct stat status {};
  // Opening a folder for reading succeeds on POSIX systems and the read fails later, so this test
  // allows a clearer message.
  if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(descriptor);
    *err = "cannot read \"" + fileName + "\": it is a folder";
    return false;
  }
  contents.clear();
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
    // A read of 0 bytes marks the end of the file. A short read does not, so the loop goes on
    // until then.
    if (got == 0) break;
    if (got < 0) {
      // A signal interrupted the read before any data came; nothing is lost and the read is tried
      // again.
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(descriptor);
      *err = "cannot read \"" + fileName + "\": " + reasonOf(error);
      return false;
    }
    contents.append(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(descriptor);
  return true;
}

namespace {

// Something that is no regular file (a terminal, a pipe, /dev/null) cannot be
// replaced by a rename; it is written directly.
bool writeInPlace(const std::string& fileName, std::string_view contents, std::string* err) {
  // There is no O_CREAT, as the caller has already found something under this name.
  const int descriptor = ::open(fileName.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  int error = descriptor < 0 ? errno : 0;
  bool written = descriptor >= 0 && writeAll(descriptor, contents, error);
  // The close is carried out whether or not the write succeeded, but its error counts only after a
  // good write, so that the first failure is the one reported.
  if (descriptor >= 0 && ::close(descriptor) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) *err = "cannot write \"" + fileName + "\": " + reasonOf(error);
  return written;
}

}  // namespace

bool writeFileAtomically(const std::string& fileName, std::string_view contents,
                         std::string* err) {
  struct stat status {};
  // stat follows links, so a link to a device counts as a device. A name that does not exist fails
  // the test and takes the route through a temporary file.
  if (::stat(fileName.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
    return writeInPlace(fileName, contents, err);
  // A link is followed, so that the link stays and its file gets the report.
  std::string target = fileName;
  // For a file that does not exist yet realpath returns null and the name is used as given.
  // Otherwise the result was allocated by realpath and has to be freed.
  if (char* resolved = ::realpath(fileName.c_str(), nullptr); resolved != nullptr) {
    target = resolved;
    std::free(resolved);
  }
  // The temporary file lies in the target's own folder because rename does not work across file
  // systems. mkstemp replaces the six X's in place, so `temporary` then holds the real name.
  std::string temporary = target + ".XXXXXX";
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) {
    *err = "cannot write \"" + fileName + "\": " + reasonOf(errno);
    return false;
  }
  int error = 0;
  // mkstemp makes the file private; the report gets the mode of any new file.
  (void)::fchmod(descriptor, newFileMode());
  bool written = writeAll(descriptor, contents, error);
  // Some file systems report a failed write only at close, so its result is checked before the
  // rename puts the file in place.
  if (::close(descriptor) != 0 && written) {
    written = false;
    error = errno;
  }
  // The rename swaps the files in one step: a reader opening the target finds either the old
  // report or the whole new one.
  if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
    written = false;
    error = errno;
  }
  // After a failure the temporary file is removed, and the target still has its earlier content.
  if (!written) {
    ::unlink(temporary.c_str());
    *err = "cannot write \"" + fileName + "\": " + reasonOf(error);
  }
  return written;
}

// Standard output has no file to replace, so the text goes straight to the descriptor, which stays
// open. A failure may leave part of it written.
bool writeStandardOutput(std::string_view contents, std::string* err) {
  int error = 0;
  if (writeAll(STDOUT_FILENO, contents, error)) return true;
  *err = "cannot write to standard output: " + reasonOf(error);
  return false;
}

}  // namespace varlune
