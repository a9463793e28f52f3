// Errors carry the PC's numbers (console/error_numbers.h). Only regular
// files open: a directory, a device or a pipe is not a word-list file and
// counts as not found.
#include "console/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "text/error_numbers.h"
#include "text/lines.h"
#include "text/number.h"

namespace varlune {

namespace {

// How often the cancel flag is looked at: a few microseconds of reading.
constexpr int cancelCheckInterval = 4096;
// The bytes come from the handle in blocks of this size, so that a line is
// found by scanning memory rather than by a call per byte.
constexpr std::size_t blockSize = 64 * 1024;

bool parentDirectoryExists(const std::string& name) {
  std::size_t slash = name.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return true;
  struct stat status {};
  return ::stat(name.substr(0, slash).c_str(), &status) == 0 &&
         S_ISDIR(status.st_mode);
}

int openErrorNumber(int error, const std::string& name) {
  switch (error) {
    case ENOENT:
      return parentDirectoryExists(name) ? fileNotFound : pathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return pathNotFound;
    case EACCES:
    case EPERM:
      return accessDenied;
    case EISDIR:
    case ENXIO:
      return fileNotFound;
    case EMFILE:
    case ENFILE:
      return tooManyOpenFiles;
    case ENOMEM:
      return memoryExhausted;
    default:
      return readFault;
  }
}

// Opens without waiting on a pipe and looks at what the name refers to
// before any byte is read.
int openRegularFile(const std::string& name, std::FILE*& handle, std::int64_t& size) {
  if (name.find('\0') != std::string::npos) return fileNotFound;
  int descriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return openErrorNumber(errno, name);
  struct stat status {};
  int error = 0;
  if (::fstat(descriptor, &status) != 0) {
    error = readFault;
  } else if (!S_ISREG(status.st_mode)) {
    error = fileNotFound;
  } else if (::fcntl(descriptor, F_SETFL,
                     ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = readFault;
  } else if ((handle = ::fdopen(descriptor, "rb")) == nullptr) {
    error = openErrorNumber(errno, name);
  } else {
    // The reader keeps a block of its own; a second buffer would only copy.
    std::setvbuf(handle, nullptr, _IONBF, 0);
  }
  if (error != 0) {
    ::close(descriptor);
    return error;
  }
  size = status.st_size;
  return 0;
}

int readStatus(const TextFile& file) {
  if (file.cancelled) return readCancelled;
  return file.readFailed ? readFault : 0;
}

// Reads the next block once the one held is used up; false at the end of
// the file or on a fault (which the handle's error flag then tells).
bool fillBlock(TextFile& file) {
  if (file.next < file.filled) return true;
  file.bufferStart += static_cast<long>(file.filled);
  file.next = 0;
  file.filled = std::fread(file.block.get(), 1, blockSize, file.handle);
  if (file.filled == 0 && std::ferror(file.handle)) file.readFailed = true;
  return file.filled > 0;
}

// The next byte of the file as it stands, neither checked nor counted, or
// EOF past its end.
int rawByte(TextFile& file) {
  if (!fillBlock(file)) return EOF;
  return static_cast<unsigned char>(file.block[file.next++]);
}

// REQUIRES: the last read of the file took a byte, which this puts back.
void stepBack(TextFile& file) { --file.next; }

long filePosition(const TextFile& file) {
  return file.bufferStart + static_cast<long>(file.next);
}

// A place inside the block held is reached without reading it again.
bool seekTo(TextFile& file, long offset) {
  if (offset >= file.bufferStart &&
      offset <= file.bufferStart + static_cast<long>(file.filled)) {
    file.next = static_cast<std::size_t>(offset - file.bufferStart);
    return true;
  }
  if (std::fseek(file.handle, offset, SEEK_SET) != 0) return false;
  file.bufferStart = offset;
  file.next = 0;
  file.filled = 0;
  return true;
}

bool cancelledNow(TextFile& file) {
  if (--file.bytesBeforeCancelCheck > 0) return false;
  file.bytesBeforeCancelCheck = cancelCheckInterval;
  file.cancelled = cancelRaised(file.cancel);
  return file.cancelled;
}

// The next byte of the contents, or -1 once they have ended. A file has one
// reader, so the stream's lock is not taken for every byte.
int takeByte(TextFile& file) {
  if (file.atEnd) return -1;
  const bool again = file.byteGivenBack;
  file.byteGivenBack = false;
  if (!again && cancelledNow(file)) {
    file.atEnd = true;
    return -1;
  }
  int byte = rawByte(file);
  if (byte == EOF || byte == endOfContents) {
    file.atEnd = true;
    return -1;
  }
  // A plain ASCII byte where no character is open changes nothing in the
  // check, so the check is not called for the bulk of most files.
  const bool plain = byte < 0x80 && file.taken.continuationsOwed == 0;
  if (!again && !plain) checkUtf8Byte(file.taken, static_cast<unsigned char>(byte));
  return byte;
}

void giveBack(TextFile& file) {
  stepBack(file);
  file.byteGivenBack = true;
}

bool isLineEnd(int byte) { return byte == '\r' || byte == '\n'; }

// Takes at once, at most `most`, the bytes that takeByte would take one by
// one as the same line's contents: those of the block held up to the next
// line end or byte 26, short of the byte at which the cancel flag is to be
// looked at. Anything else (a byte given back, the flag's turn, the block's
// end) is left to takeByte.
std::string_view takeRun(TextFile& file, std::size_t most) {
  if (file.atEnd || file.byteGivenBack || file.bytesBeforeCancelCheck <= 1 ||
      file.next >= file.filled) {
    return {};
  }
  const std::size_t room =
      std::min({most, file.filled - file.next,
                static_cast<std::size_t>(file.bytesBeforeCancelCheck - 1)});
  const char* start = file.block.get() + file.next;
  const std::size_t length = lineContentLength(std::string_view(start, room));
  file.next += length;
  file.bytesBeforeCancelCheck -= static_cast<int>(length);
  const std::string_view run(start, length);
  checkUtf8Bytes(file.taken, run);
  return run;
}

// Passes the line end that `byte` begins: an LF alone, or a CR with the LF
// right behind it. The byte looked at behind a CR is taken only when it is
// that LF: any other belongs to what follows and stays untaken, unchecked,
// so that the last line end of a list does not take the byte behind it.
void passLineEnd(TextFile& file, int byte) {
  ++file.lineNumber;
  if (byte != '\r' || file.atEnd) return;
  int next = rawByte(file);
  if (next == EOF) {
    file.atEnd = true;
  } else if (next != '\n') {
    stepBack(file);
  }
}

// A full-length line of a UTF-8 file that goes on is cut before the letter
// that the cut would split; the cut part waits for the skip with the rest.
int cutAtLetter(TextFile& file, std::string& line) {
  const long resume = filePosition(file);
  std::string extended = line;
  while (extended.size() < line.size() + lineCutLookahead) {
    int byte = rawByte(file);
    if (byte == EOF || byte == endOfContents || isLineEnd(byte)) break;
    extended.push_back(static_cast<char>(byte));
  }
  if (file.readFailed) return readFault;
  if (extended.size() == line.size()) {
    return seekTo(file, resume) ? 0 : readFault;
  }
  std::size_t cut = keptLineLength(extended, TextEncoding::utf8);
  long back = static_cast<long>(line.size() - cut);
  line.erase(cut);
  return seekTo(file, resume - back) ? 0 : readFault;
}

}  // namespace

int openTextFile(TextFile& file, const std::string& name) {
  if (file.handle != nullptr) closeTextFile(file);
  file = TextFile{};
  file.name = name;
  std::FILE* handle = nullptr;
  int error = openRegularFile(name, handle, file.size);
  if (error != 0) return error;
  try {
    file.block = std::make_unique_for_overwrite<char[]>(blockSize);
  } catch (const std::bad_alloc&) {
    std::fclose(handle);
    return memoryExhausted;
  }
  file.handle = handle;
  file.lineNumber = 1;
  return 0;
}

bool takenBytesAreUtf8(const TextFile& file) { return utf8CheckPassed(file.taken); }

int readAgainAs(TextFile& file, TextEncoding encoding) {
  if (file.handle == nullptr) return fileNotOpen;
  if (file.cancelled) return readCancelled;
  // A file that one block holds is read again from that block.
  if (!seekTo(file, 0)) return readFault;
  std::clearerr(file.handle);
  file.readFailed = false;
  file.encoding = encoding;
  file.lineNumber = 1;
  file.atEnd = false;
  file.byteGivenBack = false;
  file.taken = Utf8Check{};
  if (encoding != TextEncoding::utf8) return 0;
  std::string start;
  for (int byte = 0; start.size() < byteOrderMark.size() && (byte = rawByte(file)) != EOF;) {
    start.push_back(static_cast<char>(byte));
  }
  if (file.readFailed) return readFault;
  if (start == byteOrderMark) return 0;
  return seekTo(file, 0) ? 0 : readFault;
}

int closeTextFile(TextFile& file) {
  if (file.handle == nullptr) return fileNotOpen;
  int result = std::fclose(file.handle);
  file.handle = nullptr;
  file.atEnd = true;
  return result == 0 ? 0 : readFault;
}

int readTextLine(TextFile& file, std::string& line) {
  line.clear();
  if (file.handle == nullptr) return fileNotOpen;
  while (line.size() < maxLineLength) {
    line.append(takeRun(file, maxLineLength - line.size()));
    if (line.size() == maxLineLength) break;
    int byte = takeByte(file);
    if (byte < 0) return readStatus(file);
    if (isLineEnd(byte)) {
      giveBack(file);
      return 0;
    }
    line.push_back(static_cast<char>(byte));
  }
  if (file.encoding == TextEncoding::utf8) return cutAtLetter(file, line);
  return 0;
}

int skipLine(TextFile& file) {
  if (file.handle == nullptr) return fileNotOpen;
  for (;;) {
    takeRun(file, blockSize);
    int byte = takeByte(file);
    if (byte < 0) break;
    if (isLineEnd(byte)) {
      passLineEnd(file, byte);
      break;
    }
  }
  return readStatus(file);
}

bool takeLineInBlock(TextFile& file, std::string_view& line, LineScan& scan) {
  if (file.handle == nullptr || file.atEnd || file.byteGivenBack || file.next >= file.filled)
    return false;
  const char* start = file.block.get() + file.next;
  const std::size_t available = file.filled - file.next;
  scan = scanLine(std::string_view(start, std::min(available, maxLineLength + 1)));
  const std::size_t length = scan.length;
  // The line must end within a kept line's length, and the byte after it,
  // and after a CR the one after that, must be in the block.
  if (length > maxLineLength || length + 1 >= available) return false;
  const char end = start[length];
  if (end != '\r' && end != '\n') return false;
  // readTextLine counts the line and its end towards the look at the flag.
  if (static_cast<long>(length) + 1 >= file.bytesBeforeCancelCheck) return false;
  const std::string_view text(start, length);
  // ASCII where no character is open changes nothing in the check.
  if (!scan.ascii || file.taken.continuationsOwed != 0) {
    checkUtf8Bytes(file.taken, text);
    if (file.taken.continuationsOwed != 0) checkUtf8Byte(file.taken, static_cast<unsigned char>(end));
  }
  file.bytesBeforeCancelCheck -= static_cast<int>(length) + 1;
  file.next += length + 1;
  // The LF behind a CR is passed unchecked, as passLineEnd passes it.
  if (end == '\r' && start[length + 1] == '\n') ++file.next;
  ++file.lineNumber;
  line = text;
  return true;
}

int readFileNumber(TextFile& file, std::int64_t& value) {
  value = 0;
  if (file.handle == nullptr) return fileNotOpen;
  int byte = takeByte(file);
  for (; byte >= 0 && isNumberBlank(static_cast<unsigned char>(byte));
       byte = takeByte(file)) {
    if (isLineEnd(byte)) passLineEnd(file, byte);
  }
  if (byte < 0) return readStatus(file);
  char token[numberTokenLimit];
  std::size_t length = 0;
  for (; byte >= 0; byte = takeByte(file)) {
    if (isNumberBlank(static_cast<unsigned char>(byte))) {
      giveBack(file);
      break;
    }
    if (length < static_cast<std::size_t>(numberTokenLimit)) token[length++] = static_cast<char>(byte);
  }
  if (int error = readStatus(file); error != 0) return error;
  if (!parseWholeNumber(std::string_view(token, length), value)) {
    value = 0;
    return invalidNumber;
  }
  return 0;
}

}  // namespace varlune
