// Where an output name leads, by the policy of console/whole_files.h: every
// symbolic link on the way followed by hand, so that the protected-symlinks
// rule is kept for each of them whatever the kernel is set to, and the kind
// of thing found at the end.
#pragma once
#include <sys/stat.h>

#include <string>

namespace varlune {

enum class OutputKind {
  standardOutput,  // "-"
  inPlace,         // a FIFO or a character device, opened and written
  replaced,        // a regular file, replaced by a rename
  created,         // nothing there yet: a new file, made by a rename
};

struct OutputTarget {
  OutputKind kind = OutputKind::created;
  // Where the bytes go: for a file replaced or created the name with every
  // link resolved, beside which the temporary file is made; for a FIFO or a
  // device the name as given.
  std::string path;
  struct stat status {};  // of what stands there, unless created
};

// Fails with one line in `err` for a link that the rule refuses, a folder,
// a socket or block device, a loop of links, or a name that cannot be
// looked at.
bool resolveOutputTarget(const std::string& name, OutputTarget& target, std::string* err);

// True when a link in the folder `folder` may be followed by this process:
// the folder is not both sticky and world-writable, or the link belongs to
// the user or to the folder's owner.
bool linkMayBeFollowed(const struct stat& link, const struct stat& folder);

}  // namespace varlune
