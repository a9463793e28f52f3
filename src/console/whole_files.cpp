#include "console/whole_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "console/whole_files_signals.h"
#include "console/whole_files_targets.h"
#include "text/letters_text.h"

namespace varlune {

namespace {

namespace fs = std::filesystem;

// The longest name a folder entry may have on the file systems in use.
constexpr std::size_t longestEntryName = 255;
constexpr std::string_view temporarySuffix = ".tmp-XXXXXX";

bool fail(std::string* err, std::string reason) {
  if (err != nullptr) *err = std::move(reason);
  return false;
}

bool failWithErrno(std::string* err, const std::string& what) {
  return fail(err, what + ": " + std::strerror(errno));
}

std::string fileTypeName(mode_t mode) {
  switch (mode & S_IFMT) {
    case S_IFDIR: return "a folder";
    case S_IFIFO: return "a FIFO";
    case S_IFCHR: return "a character device";
    case S_IFBLK: return "a block device";
    case S_IFSOCK: return "a socket";
    default: return "no regular file";
  }
}

// The mode a file created with open() gets: 0666 less the umask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string folderOf(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// ".NAME.tmp-XXXXXX" in the file's folder, NAME cut (never inside a
// letter) so that the whole stays a name the folder can hold.
std::string temporaryPattern(const std::string& path) {
  const fs::path file(path);
  const std::string name = file.filename().string();
  const std::size_t room = longestEntryName - 1 - temporarySuffix.size();
  const std::string kept = name.substr(0, cutAtLetterBoundary(name, room));
  return (file.parent_path() / ("." + kept + std::string(temporarySuffix))).string();
}

// One output on its way: where it goes and, for a file renamed into place,
// its temporary file.
struct PlannedOutput {
  const OutputFile* file = nullptr;
  OutputTarget target;
  std::string temporary;
};

bool renamedIntoPlace(const PlannedOutput& output) {
  return output.target.kind == OutputKind::replaced || output.target.kind == OutputKind::created;
}

// The folders of a set made on the way, the deepest last, and their removal.
struct MadeFolders {
  std::vector<std::string> folders;
};

bool makeFoldersOf(const std::string& path, MadeFolders& made, std::string* err) {
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path folder = fs::path(path).parent_path(); !folder.empty() && folder != folder.root_path();
       folder = folder.parent_path()) {
    if (fs::exists(fs::symlink_status(folder, error))) break;
    missing.push_back(folder);
  }
  for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
    if (::mkdir(folder->c_str(), 0777) != 0 && errno != EEXIST)
      return failWithErrno(err, "cannot make the folder " + folder->string());
    made.folders.push_back(folder->string());
  }
  return true;
}

void removeMadeFolders(const MadeFolders& made) {
  for (auto folder = made.folders.rbegin(); folder != made.folders.rend(); ++folder)
    ::rmdir(folder->c_str());
}

bool checkDistinct(const std::vector<PlannedOutput>& planned, std::string* err) {
  for (std::size_t i = 0; i < planned.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      const OutputTarget& a = planned[i].target;
      const OutputTarget& b = planned[j].target;
      const bool same =
          a.kind == b.kind &&
          (a.kind == OutputKind::standardOutput ||
           (a.kind == OutputKind::created ? fs::path(a.path).lexically_normal() ==
                                                fs::path(b.path).lexically_normal()
                                          : sameFile(a.status, b.status)));
      if (same)
        return fail(err, "cannot write " + planned[j].file->path + " and " +
                             planned[i].file->path + ": they name one file");
    }
  }
  return true;
}

bool checkNotAnInput(const std::vector<PlannedOutput>& planned,
                     const std::vector<std::string>& inputs, std::string* err) {
  for (const std::string& input : inputs) {
    struct stat status {};
    if (::stat(input.c_str(), &status) != 0) continue;
    for (const PlannedOutput& output : planned) {
      const OutputKind kind = output.target.kind;
      if ((kind == OutputKind::replaced || kind == OutputKind::inPlace) &&
          sameFile(output.target.status, status))
        return fail(err, "cannot write " + output.file->path + ": it is " + input +
                             ", an input of this run; name another file");
    }
  }
  return true;
}

// The permissions (and, where this process may, the owner) of the file it
// replaces, or those of a new file.
void giveMode(int descriptor, const OutputTarget& target) {
  if (target.kind != OutputKind::replaced) {
    ::fchmod(descriptor, newFileMode());
    return;
  }
  // An owner that cannot be kept is no reason to fail: the file is then the
  // user's, as a new one would be.
  (void)!::fchown(descriptor, target.status.st_uid, target.status.st_gid);
  ::fchmod(descriptor, target.status.st_mode & 0777);
}

// Writes the output's bytes to the open descriptor (flushed to the disk
// when `toDisk`) and closes it, a failure of either said.
bool writeAndClose(int descriptor, const OutputFile& file, bool toDisk, std::string* err) {
  bool written = writeAll(descriptor, file.contents) && (!toDisk || ::fsync(descriptor) == 0);
  int reason = written ? 0 : errno;
  if (::close(descriptor) != 0 && written) {
    written = false;
    reason = errno;
  }
  if (written) return true;
  errno = reason;
  return failWithErrno(err, "cannot write " + file.path);
}

bool writeTemporary(PlannedOutput& output, std::string* err) {
  std::string pattern = temporaryPattern(output.target.path);
  const int descriptor = createTemporaryFile(pattern);
  if (descriptor < 0) return failWithErrno(err, "cannot write a file beside " + output.file->path);
  output.temporary = pattern;
  giveMode(descriptor, output.target);
  return writeAndClose(descriptor, *output.file, true, err);
}

bool writeInPlace(const PlannedOutput& output, std::string* err) {
  if (output.target.kind == OutputKind::standardOutput)
    return writeStandardOutput(output.file->contents, err);
  const int descriptor =
      ::open(output.target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_TRUNC);
  if (descriptor < 0) return failWithErrno(err, "cannot write " + output.file->path);
  return writeAndClose(descriptor, *output.file, false, err);
}

// The folders the renames go into, each locked once, in one order for every
// run (by device and inode), so that two runs renaming into the same folders
// take turns instead of mixing their sets. A folder that cannot be opened
// is renamed into unlocked.
struct FolderLocks {
  std::vector<int> descriptors;
};

void lockFolders(const std::vector<PlannedOutput>& planned, FolderLocks& locks) {
  struct Folder {
    int descriptor;
    struct stat status;
  };
  std::vector<Folder> folders;
  for (const PlannedOutput& output : planned) {
    if (!renamedIntoPlace(output)) continue;
    const int descriptor = ::open(folderOf(output.target.path).c_str(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) continue;
    Folder folder{descriptor, {}};
    const bool known = ::fstat(descriptor, &folder.status) == 0 &&
                       std::none_of(folders.begin(), folders.end(), [&](const Folder& other) {
                         return sameFile(other.status, folder.status);
                       });
    if (known) {
      folders.push_back(folder);
    } else {
      ::close(descriptor);
    }
  }
  std::sort(folders.begin(), folders.end(), [](const Folder& a, const Folder& b) {
    return a.status.st_dev != b.status.st_dev ? a.status.st_dev < b.status.st_dev
                                              : a.status.st_ino < b.status.st_ino;
  });
  for (const Folder& folder : folders) {
    while (::flock(folder.descriptor, LOCK_EX) != 0 && errno == EINTR) {
    }
    locks.descriptors.push_back(folder.descriptor);
  }
}

// Flushes each folder's new entries to the disk and lets the folder go.
void unlockFolders(FolderLocks& locks) {
  for (int descriptor : locks.descriptors) {
    ::fsync(descriptor);
    ::close(descriptor);
  }
  locks.descriptors.clear();
}

void discardTemporaries(std::vector<PlannedOutput>& planned) {
  for (PlannedOutput& output : planned) {
    if (output.temporary.empty()) continue;
    removeTemporaryFile(output.temporary);
    output.temporary.clear();
  }
}

bool renameAll(std::vector<PlannedOutput>& planned, std::string* err) {
  FolderLocks locks;
  lockFolders(planned, locks);
  for (std::size_t i = 0; i < planned.size(); ++i) {
    PlannedOutput& output = planned[i];
    if (output.temporary.empty()) continue;
    if (renameTemporaryFile(output.temporary, output.target.path)) {
      output.temporary.clear();
      continue;
    }
    failWithErrno(err, "cannot write " + output.file->path);
    discardTemporaries(planned);
    // The files this set made new go again, so that no part of it stays.
    for (std::size_t made = 0; made < i; ++made)
      if (planned[made].target.kind == OutputKind::created)
        ::unlink(planned[made].target.path.c_str());
    unlockFolders(locks);
    return false;
  }
  unlockFolders(locks);
  return true;
}

bool planOutputs(const std::vector<OutputFile>& files, const std::vector<std::string>& inputs,
                 std::vector<PlannedOutput>& planned, std::string* err) {
  for (const OutputFile& file : files) {
    PlannedOutput output;
    output.file = &file;
    if (!resolveOutputTarget(file.path, output.target, err)) return false;
    planned.push_back(std::move(output));
  }
  return checkDistinct(planned, err) && checkNotAnInput(planned, inputs, err);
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
  // Opened without waiting, so that a FIFO with no writer is refused at once
  // rather than waited on for ever.
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return failWithErrno(err, "cannot open " + name);
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    const std::string type = fileTypeName(status.st_mode);
    ::close(descriptor);
    return fail(err, "cannot read " + name + ": it is " + type + ", not a file");
  }
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  contents.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int readError = errno;
      ::close(descriptor);
      errno = readError;
      return failWithErrno(err, "cannot read " + name);
    }
    if (got == 0) break;
    contents.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(descriptor);
  return true;
}

bool writeOutputFiles(const std::vector<OutputFile>& files,
                      const std::vector<std::string>& inputs, std::string* err) {
  std::vector<PlannedOutput> planned;
  if (!planOutputs(files, inputs, planned, err)) return false;
  MadeFolders made;
  for (PlannedOutput& output : planned) {
    if (!renamedIntoPlace(output)) continue;
    if (!makeFoldersOf(output.target.path, made, err) || !writeTemporary(output, err)) {
      discardTemporaries(planned);
      removeMadeFolders(made);
      return false;
    }
  }
  for (const PlannedOutput& output : planned) {
    if (renamedIntoPlace(output) || writeInPlace(output, err)) continue;
    discardTemporaries(planned);
    removeMadeFolders(made);
    return false;
  }
  if (renameAll(planned, err)) return true;
  removeMadeFolders(made);
  return false;
}

bool writeStandardOutput(std::string_view bytes, std::string* err) {
  if (writeAll(STDOUT_FILENO, bytes)) return true;
  return failWithErrno(err, "cannot write to standard output");
}

void writeStandardError(std::string_view bytes) {
  // A message that cannot be shown has no one else to go to.
  (void)writeAll(STDERR_FILENO, bytes);
}

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace varlune
