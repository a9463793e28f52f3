/*
 * Sends messages to standard error as single lines and keeps the progress line out of their way. A
 * ToolRun from startToolRun carries the meter: say wipes its line before writing, note goes
 * through say unless the run is quiet, and nowBuilding shows a stage on it. visibleText and
 * quotedText both walk the text with characterAt.
 */
#include "tools/common/say.h"

#include <utf8proc.h>

#include <cstdio>

#include "console/whole_files.h"

namespace varlune {

namespace {

// Judges code points, not bytes: a lone byte from 0x80 to 0x9F is no UTF-8 and is escaped by
// visibleText itself.
bool shownEscaped(utf8proc_int32_t codePoint) {
  return codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint <= 0x9F) ||
         codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
         codePoint == 0x2028 || codePoint == 0x2029 ||
         (codePoint >= 0x202A && codePoint <= 0x202E) ||
         (codePoint >= 0x2066 && codePoint <= 0x2069);
}

void appendEscape(std::string& out, utf8proc_int32_t codePoint) {
  char escape[16];
  switch (codePoint) {
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    default: break;
  }
  if (codePoint < 0x80) {
    std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(codePoint));
  } else {
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(codePoint));
  }
  out += escape;
}

// The length of the UTF-8 character at `offset` and its code point, or 0
// for a byte that begins none.
std::size_t characterAt(std::string_view text, std::size_t offset, utf8proc_int32_t& codePoint) {
  const auto* start = reinterpret_cast<const utf8proc_uint8_t*>(text.data()) + offset;
  const utf8proc_ssize_t length =
      utf8proc_iterate(start, static_cast<utf8proc_ssize_t>(text.size() - offset), &codePoint);
  return length > 0 ? static_cast<std::size_t>(length) : 0;
}

}  // namespace

std::string visibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t offset = 0; offset < text.size();) {
    utf8proc_int32_t codePoint = 0;
    const std::size_t length = characterAt(text, offset, codePoint);
    if (length == 0) {
      char escape[8];
      // Without the cast a byte such as 0xFF could be negative and print as more than two digits.
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[offset]));
      out += escape;
      // Only one byte is skipped, as the next may begin a good character.
      ++offset;
      continue;
    }
    if (shownEscaped(codePoint)) {
      appendEscape(out, codePoint);
    } else {
      out.append(text.substr(offset, length));
    }
    offset += length;
  }
  return out;
}

std::string quotedText(std::string_view text) {
  std::size_t offset = 0;
  for (std::size_t characters = 0; offset < text.size() && characters < quotedTextLimit;
       ++characters) {
    utf8proc_int32_t codePoint = 0;
    const std::size_t length = characterAt(text, offset, codePoint);
    // Counts characters, so the cut never splits one; a byte that begins none counts as one.
    // Exactly 60 characters stay whole, without "...".
    offset += length == 0 ? 1 : length;
  }
  std::string quoted = "\"" + std::string(text.substr(0, offset));
  if (offset < text.size()) quoted += "...";
  return quoted + "\"";
}

ToolRun startToolRun(std::string toolName, bool quiet) {
  ToolRun run;
  run.toolName = std::move(toolName);
  run.quiet = quiet;
  run.progress = startProgress(!quiet && standardErrorIsTerminal(), run.toolName);
  return run;
}

void say(ToolRun& run, std::string_view message) {
  endProgress(run.progress);
  // A line break inside the message is escaped, so only the one added here ends the line.
  writeStandardError(run.toolName + ": " + visibleText(message) + "\n");
}

void note(ToolRun& run, std::string_view message) {
  if (!run.quiet) say(run, message);
}

void nowBuilding(ToolRun& run, std::string what) {
  // Kept even when no stage is shown, since outOfMemory names it.
  run.building = std::move(what);
  showStage(run.progress, run.building.c_str());
}

}  // namespace varlune
