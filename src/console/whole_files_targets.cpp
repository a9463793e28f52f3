#include "console/whole_files_targets.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>

namespace varlune {

namespace {

// As the kernel's own limit on the links of one name.
constexpr int mostLinksFollowed = 40;

bool fail(std::string* err, std::string reason) {
  if (err != nullptr) *err = std::move(reason);
  return false;
}

std::string reasonOfErrno() { return std::strerror(errno); }

void appendParts(std::deque<std::string>& pending, std::string_view path, bool atFront) {
  std::deque<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (atFront) {
    pending.insert(pending.begin(), parts.begin(), parts.end());
  } else {
    pending.insert(pending.end(), parts.begin(), parts.end());
  }
}

std::string parentOf(const std::string& folder) {
  const std::size_t slash = folder.find_last_of('/');
  return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

std::string currentFolder() {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return std::string();
  const std::string folder = buffer;
  return folder == "/" ? std::string() : folder;
}

bool readLink(const std::string& link, std::string& text) {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer) return false;
  text.assign(buffer, static_cast<std::size_t>(length));
  return true;
}

// The name with every link on its way resolved and checked by the rule; a
// part that does not exist ends the walk, the rest of the name kept as it is.
// `folder` is "" for the root.
bool resolveLinks(const std::string& name, std::string& resolved, std::string* err) {
  std::deque<std::string> pending;
  std::string folder;
  if (!name.starts_with('/')) {
    folder = currentFolder();
  }
  appendParts(pending, name, false);
  int linksFollowed = 0;
  while (!pending.empty()) {
    const std::string part = pending.front();
    pending.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      folder = parentOf(folder);
      continue;
    }
    const std::string candidate = folder + "/" + part;
    struct stat status {};
    if (::lstat(candidate.c_str(), &status) != 0) {
      if (errno != ENOENT && errno != ENOTDIR)
        return fail(err, "cannot write " + name + ": " + reasonOfErrno());
      resolved = candidate;
      for (const std::string& rest : pending) resolved += "/" + rest;
      return true;
    }
    if (!S_ISLNK(status.st_mode)) {
      folder = candidate;
      continue;
    }
    if (++linksFollowed > mostLinksFollowed)
      return fail(err, "cannot write " + name + ": too many links on the way");
    struct stat folderStatus {};
    const std::string linkFolder = folder.empty() ? "/" : folder;
    if (::stat(linkFolder.c_str(), &folderStatus) != 0)
      return fail(err, "cannot write " + name + ": " + reasonOfErrno());
    if (!linkMayBeFollowed(status, folderStatus))
      return fail(err, "cannot write " + name + ": " + candidate +
                           " is a link in a sticky world-writable folder that belongs to "
                           "neither you nor the folder's owner, so it is not followed");
    std::string text;
    if (!readLink(candidate, text))
      return fail(err, "cannot write " + name + ": " + reasonOfErrno());
    if (text.starts_with('/')) folder.clear();
    appendParts(pending, text, true);
  }
  resolved = folder.empty() ? "/" : folder;
  return true;
}

}  // namespace

bool linkMayBeFollowed(const struct stat& link, const struct stat& folder) {
  const bool stickyAndOpen = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !stickyAndOpen || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

namespace {

enum class TargetFound { found, refused, replacedMeanwhile };

// One look at what stands at `name`. A file whose identity differs between
// the name and its resolved path was either reached through a link that has
// no name to walk to, or replaced by another run between the two looks; the
// caller tells the two apart by looking again.
TargetFound findOutputTarget(const std::string& name, OutputTarget& target, std::string* err) {
  target = OutputTarget{};
  target.path = name;
  std::string resolved;
  if (!resolveLinks(name, resolved, err)) return TargetFound::refused;
  // What stands at the end, as the kernel finds it: the links of /proc and
  // /dev/fd lead to pipes and terminals that have no name to walk to.
  if (::stat(name.c_str(), &target.status) != 0) {
    if (errno != ENOENT) {
      fail(err, "cannot write " + name + ": " + reasonOfErrno());
      return TargetFound::refused;
    }
    target.kind = OutputKind::created;
    target.path = resolved;
    return TargetFound::found;
  }
  const mode_t type = target.status.st_mode & S_IFMT;
  if (type == S_IFDIR) {
    fail(err, "cannot write " + name + ": it is a folder");
    return TargetFound::refused;
  }
  if (type == S_IFIFO || type == S_IFCHR) {
    target.kind = OutputKind::inPlace;
    return TargetFound::found;
  }
  if (type != S_IFREG) {
    fail(err, "cannot write " + name + ": it is a socket or a block device, not a file");
    return TargetFound::refused;
  }
  struct stat atResolved {};
  if (::stat(resolved.c_str(), &atResolved) != 0) {
    fail(err, "cannot write " + name + ": the file it leads to has no name to replace");
    return TargetFound::refused;
  }
  if (atResolved.st_dev != target.status.st_dev || atResolved.st_ino != target.status.st_ino) {
    fail(err, "cannot write " + name + ": the file it leads to has no name to replace");
    return TargetFound::replacedMeanwhile;
  }
  target.kind = OutputKind::replaced;
  target.path = resolved;
  return TargetFound::found;
}

// Another run renaming its own file into place can change the identity
// between two looks; a handful of looks tells that from a nameless file.
constexpr int looksAtAReplacedFile = 8;

}  // namespace

bool resolveOutputTarget(const std::string& name, OutputTarget& target, std::string* err) {
  if (name == "-") {
    target = OutputTarget{};
    target.path = name;
    target.kind = OutputKind::standardOutput;
    return true;
  }
  if (name.empty()) return fail(err, "an output file needs a name");
  for (int look = 1;; ++look) {
    const TargetFound found = findOutputTarget(name, target, err);
    if (found == TargetFound::found) return true;
    if (found == TargetFound::refused || look == looksAtAReplacedFile) return false;
  }
}

}  // namespace varlune
