/*
 * Asks for two file names in turn and tries to open both, starting over until neither fails. The
 * answers go straight into the caller's strings, so each round overwrites both names, even one
 * that was good.
 */
#include "flow/prompt.h"

#include "console/textfile.h"

namespace varlune {

namespace {

std::string askFileName(Console& console, std::string_view question) {
  writeText(console.screen, question);
  std::string answer = readKeyboardLine(console);
  if (answer.empty()) endProgram(console, 0);
  return answer;
}

// Opening the file is the test; a file that opened is closed again at once,
// so no attempt leaves a file open.
bool canOpen(const std::string& name) {
  TextFile file;
  // Any nonzero result counts as not found, whatever the reason for it.
  if (openTextFile(file, name) != 0) return false;
  closeTextFile(file);
  return true;
}

void reportNotFound(Console& console, const std::string& name) {
  writeText(console.screen, "I could not find \"");
  writeText(console.screen, name);
  writeLine(console.screen, "\"");
}

}  // namespace

void askWordListFiles(Console& console, std::string& firstFileName,
                      std::string& secondFileName) {
  for (;;) {
    firstFileName = askFileName(console, "The first wordlist is in file: ");
    secondFileName = askFileName(console, "the other wordlist is in file: ");
    // Both names are tried before either is reported, so two bad names give two messages in one
    // round.
    bool firstFound = canOpen(firstFileName);
    bool secondFound = canOpen(secondFileName);
    if (firstFound && secondFound) return;
    if (!firstFound) reportNotFound(console, firstFileName);
    if (!secondFound) reportNotFound(console, secondFileName);
    endLine(console.screen);
    writeLine(console.screen, "Try again:");
  }
}

}  // namespace varlune
