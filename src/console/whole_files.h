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
#include <memory>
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

// A set written as its bytes are made, for an output too large to hold
// whole, by the same policy: a file renamed into place gets its bytes in its
// temporary file as they come, and only finishing renames the set, so that
// a run stopped before leaves nothing at the final names; standard output, a
// FIFO or a device gets them at once (opened at its first bytes). Starting
// makes the temporary files; finishing flushes them to the disk and renames
// them under the folders' lock; a set not finished is abandoned (its
// temporary files and the folders made for it removed) when its record ends.
// REQUIRES: no other thread of the process runs while the set starts,
// finishes or is abandoned (while bytes are appended, others may).
struct StreamedOutputs {
  struct Planned;
  std::unique_ptr<Planned> planned;
  StreamedOutputs();
  StreamedOutputs(StreamedOutputs&&) noexcept;
  StreamedOutputs& operator=(StreamedOutputs&&) noexcept;
  ~StreamedOutputs();
};

// Fails, with one line in `err` and nothing made, as writeOutputFiles fails
// before it writes. The files are named by their place in `paths`.
bool startStreamedOutputs(const std::vector<std::string>& paths,
                          const std::vector<std::string>& inputs, StreamedOutputs& outputs,
                          std::string* err);
// Appends bytes to file `file` of the set; false, the reason in `err`, when
// they cannot be written (the set should then be abandoned).
bool appendToOutput(StreamedOutputs& outputs, std::size_t file, std::string_view bytes,
                    std::string* err);
// Whether file `file` of the set is written in place (standard output, a
// FIFO, a device), where its bytes are wanted as they come.
bool writtenInPlace(const StreamedOutputs& outputs, std::size_t file);
// Flushes and renames the set; false as writeOutputFiles fails at the end.
bool finishStreamedOutputs(StreamedOutputs& outputs, std::string* err);
void abandonStreamedOutputs(StreamedOutputs& outputs);

// Standard output and standard error, whole. A failed write of standard
// output gives its reason in `err`; standard error has no one to tell.
bool writeStandardOutput(std::string_view bytes, std::string* err);
void writeStandardError(std::string_view bytes);
bool standardErrorIsTerminal();

}  // namespace varlune
