// The temporary files of a write, removed should the process be ended while
// they exist. Their names are kept where a signal handler can reach them
// (the one state of the writer outside its callers' records, since a
// handler has no other way in); an interrupt, hang-up, termination or broken
// pipe removes every kept file and then ends the process by that same
// signal, so that the shell sees 128 plus its number. A temporary file is
// made, renamed and removed with the signals held back, so that none is
// ever on the disk without its name kept.
#pragma once
#include <string>

namespace varlune {

// Installs the handlers for SIGINT, SIGHUP, SIGTERM and SIGPIPE, leaving
// alone a signal found ignored (a run under nohup). Safe to call again.
void removeTemporariesOnEndSignals();

// mkostemp on `pattern` (which ends in XXXXXX and becomes the name), the
// name kept. The open descriptor, or -1 with errno (ENAMETOOLONG, EMFILE
// when too many names are kept at once).
// REQUIRES: no other thread of the process runs while names change.
int createTemporaryFile(std::string& pattern);
// Renames a temporary file onto its final name and forgets it; false with
// errno when the rename fails (the file is then still kept).
bool renameTemporaryFile(const std::string& temporary, const std::string& finalName);
// Removes a temporary file and forgets it; errors are ignored.
void removeTemporaryFile(const std::string& temporary);

}  // namespace varlune
