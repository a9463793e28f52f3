// Files read and written whole, for the tools: a dataset's tables and the
// experts' file in, the lists, matrices and reports out. Every output file
// of a tool goes through writeOutputFiles, one policy for all of them:
//
// - a regular file, or a name where nothing stands, is written under a name
//   of its own in the same folder, flushed to the disk and renamed onto its
//   name, so that no reader ever sees half of it; a file it replaces keeps
//   its permissions (and, where the run may, its owner);
// - a symbolic link is followed (a link to one's own file is one's own to
//   use), except where the kernel's protected-symlinks rule would refuse it:
//   a link in a sticky, world-writable folder that belongs neither to the
//   user nor to the folder's owner is refused;
// - a FIFO, a character device (a terminal, /dev/null) or "-" (standard
//   output) is written in place, since a rename would replace it;
// - a folder, a socket or a block device is refused, and so is a name that
//   is one of the run's own inputs, or the same file named twice;
// - a set of outputs is written whole before any of them is renamed, and
//   the renames of one set are made under a lock of their folders, so that
//   two runs into the same names never leave a set mixed from both;
// - missing folders on the way to a new file are made, and removed again
//   when the set cannot be written.
//
// While temporary files exist, an interrupt, hang-up, termination or broken
// pipe removes them before it ends the process (see whole_files_signals.h).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace varlune {

// The name that stands for standard output where a tool writes one file.
constexpr std::string_view standardOutputName = "-";

// Writes all bytes to an open descriptor, going on after a short write or an
// interrupted call. False with errno saying why; a write that takes no byte
// at all gives EIO rather than trying forever.
bool writeAll(int descriptor, std::string_view bytes);

// Reads every byte of a regular file. A FIFO, a device or a folder is
// refused without waiting for a writer. On failure gives the reason in `err`
// ("cannot open NAME: ...", "cannot read NAME: it is a FIFO, not a file").
bool readWholeFile(const std::string& name, std::string& contents, std::string* err);

// One output of a run: its name ("-" for standard output) and its bytes.
struct OutputFile {
  std::string path;
  std::string contents;
};

// Writes the set by the policy above. `inputs` are the files the run read;
// an output that is one of them is refused. Fails before anything is
// replaced, with one line in `err`, when a name is refused, a folder cannot
// be made or a file cannot be written whole; only a rename refused after all
// that (which the checks make rare) can leave the files renamed before it,
// and those that are new are then removed again.
// REQUIRES: no other thread of the process runs while it writes.
bool writeOutputFiles(const std::vector<OutputFile>& files,
                      const std::vector<std::string>& inputs, std::string* err);

// Standard output and standard error, whole. A failed write of standard
// output gives its reason in `err`; standard error has no one to tell.
bool writeStandardOutput(std::string_view bytes, std::string* err);
void writeStandardError(std::string_view bytes);
bool standardErrorIsTerminal();

}  // namespace varlune
