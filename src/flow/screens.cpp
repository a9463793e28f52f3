/*
 * Writes the fixed texts of the opening and closing screens into the screen model, centring some
 * lines by their count of letters. Nothing here paints the terminal; that is left to the caller's
 * refresh. The title is written onto whatever the screen holds, so the caller clears it first,
 * while the closing screen clears for itself.
 */
#include "flow/screens.h"

#include <vector>

#include "text/letters_text.h"
#include "flow/settings.h"

namespace varlune {

namespace {

constexpr const char* creditText = "the VARLUNE developers";
constexpr const char* portingHistoryFirst =
    "This is a C++ port of the PC version for Linux terminals; it reads";
constexpr const char* portingHistorySecond =
    "word lists in UTF-8 or in the PC's own 8-bit code page.";

void writeCentredLine(ScreenModel& screen, std::string_view text) {
  writeLine(screen, centreText(centringWidth, text));
}

}  // namespace

// The width is measured in letters split from the UTF-8 text, not in bytes, so a letter of several
// bytes counts once. With width 60 a text of 7 letters leaves 53, and 53 / 2 gives 26 spaces in
// front.
std::string centreText(int width, std::string_view text) {
  std::vector<std::string_view> letters;
  splitLetters(text, TextEncoding::utf8, letters);
  int difference = width - static_cast<int>(letters.size());
  // A text wider than the width gives a negative difference, which must not reach the conversion
  // to size_t below, where it would become a huge count.
  int padding = difference > 0 ? difference / 2 : 0;
  return std::string(static_cast<std::size_t>(padding), ' ') + std::string(text);
}

void showTitleScreen(ScreenModel& screen) {
  writeCentredLine(screen, "VARLUNE");
  writeCentredLine(screen, "by");
  writeCentredLine(screen, creditText);
  endLine(screen);
  writeCentredLine(screen, "This version December 1991 for PCs");
  endLine(screen);
  writeLine(screen, "Given the names of two files containing the same wordlist");
  writeLine(screen, "in two different languages, VARLUNE tries to figure out");
  writeLine(screen, "which word pairs are varlune and which are not, on a simple");
  writeLine(screen, "character-for-character basis.");
  endLine(screen);
  writeLine(screen, portingHistoryFirst);
  writeLine(screen, portingHistorySecond);
  writeLine(screen, "Do not expect then anything but the barest of user interfaces.");
  endLine(screen);
}

void showClosingScreen(ScreenModel& screen) {
  clearScreen(screen);
  endLine(screen);
  endLine(screen);
  writeCentredLine(screen, "That was");
  endLine(screen);
  writeCentredLine(screen, "VARLUNE");
  endLine(screen);
  writeLine(screen, "an early prototype for a comparative-linguistic algorithm,");
  writeLine(screen, "left idle since about 1983.");
  endLine(screen);
  writeLine(screen, "If you have questions or comments, my e-mail address is:");
  endLine(screen);
  writeCentredLine(screen, contactAddress);
}

}  // namespace varlune
