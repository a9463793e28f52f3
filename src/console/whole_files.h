// Files read and written whole, for the tools: a dataset's tables in, the
// lists and tables they write out. A file is written under a temporary name
// beside its final one and renamed into place only when every byte is out,
// so that no reader ever sees half of it.
#pragma once
#include <string>
#include <string_view>

namespace varlune {

// Writes all bytes to an open descriptor, going on after a short write or an
// interrupted call. False with errno saying why; a write that takes no byte
// at all gives EIO rather than trying forever.
bool writeAll(int descriptor, std::string_view bytes);

// Reads every byte of a regular file. On failure gives the reason ("no such
// file", "is a directory", ...) in `err`.
bool readWholeFile(const std::string& name, std::string& contents, std::string* err);

// Writes the bytes to a new file named after `finalName` with a suffix of
// its own that no file had (given in `temporaryName`), flushed to the disk.
bool writeTemporaryFile(const std::string& finalName, std::string_view contents,
                        std::string& temporaryName, std::string* err);
// Renames a temporary file onto its final name, replacing what was there.
bool renameIntoPlace(const std::string& temporaryName, const std::string& finalName,
                     std::string* err);
// Removes a temporary file that will not be renamed; errors are ignored.
void discardTemporaryFile(const std::string& temporaryName);

}  // namespace varlune
