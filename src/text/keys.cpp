#include "text/keys.h"

namespace varlune {

namespace {

constexpr unsigned char escapeByte = 0x1B;

DecodedKey characterKey(int character, std::size_t consumed) {
  return {DecodeStatus::key, character, 0, consumed};
}

DecodedKey scanCodeKey(int scanCode, std::size_t consumed) {
  return {DecodeStatus::key, 0, scanCode, consumed};
}

DecodedKey swallowed(std::size_t consumed) {
  return {DecodeStatus::swallowed, 0, 0, consumed};
}

DecodedKey incomplete() { return {}; }

// A sequence cut short by the end of the input makes no key; all of it goes.
DecodedKey unfinished(std::size_t available, bool endOfInput) {
  return endOfInput ? swallowed(available) : incomplete();
}

// The key a final byte names, after CSI or SS3 (F1 to F4 as xterm sends
// them); 0 for a key that the PC keyboard does not have.
int scanCodeOfFinal(char final) {
  switch (final) {
    case 'A': return scanUp;
    case 'B': return scanDown;
    case 'C': return scanRight;
    case 'D': return scanLeft;
    case 'H': return scanHome;
    case 'F': return scanEnd;
    case 'P': return scanF1;
    case 'Q': return scanF1 + 1;
    case 'R': return scanF1 + 2;
    case 'S': return scanF1 + 3;
    default: return 0;
  }
}

// The key of "CSI n ~" (and "CSI n ; modifier ~"), from its first parameter:
// the editing keys, and the function keys as xterm (15 to 21, with gaps)
// and the VT220 (11 to 14 for F1 to F4) number them.
int scanCodeOfTilde(std::string_view parameters) {
  std::string_view first = parameters.substr(0, parameters.find(';'));
  struct Numbered {
    std::string_view number;
    int scanCode;
  };
  static constexpr Numbered keys[] = {
      {"1", scanHome},       {"7", scanHome},      {"4", scanEnd},        {"8", scanEnd},
      {"5", scanPageUp},     {"6", scanPageDown},  {"2", scanInsert},     {"3", scanDelete},
      {"11", scanF1},        {"12", scanF1 + 1},   {"13", scanF1 + 2},    {"14", scanF1 + 3},
      {"15", scanF1 + 4},    {"17", scanF1 + 5},   {"18", scanF1 + 6},    {"19", scanF1 + 7},
      {"20", scanF1 + 8},    {"21", scanF10},
  };
  for (const Numbered& key : keys) {
    if (key.number == first) return key.scanCode;
  }
  return 0;
}

DecodedKey keyOrSwallowed(int scanCode, std::size_t consumed) {
  return scanCode != 0 ? scanCodeKey(scanCode, consumed) : swallowed(consumed);
}

// ESC [ parameters intermediates final. A byte outside those ranges breaks
// the sequence off; what came before it is swallowed, the byte stays.
DecodedKey decodeCsi(std::string_view bytes, bool endOfInput) {
  std::size_t position = 2;
  // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
  if (position < bytes.size() && bytes[position] == '[') {
    if (bytes.size() <= 3) return unfinished(bytes.size(), endOfInput);
    char final = bytes[3];
    int scanCode = final >= 'A' && final <= 'E' ? scanF1 + (final - 'A') : 0;
    return keyOrSwallowed(scanCode, 4);
  }
  std::size_t parametersStart = position;
  while (position < bytes.size() && bytes[position] >= 0x30 && bytes[position] <= 0x3F) {
    ++position;
  }
  std::string_view parameters = bytes.substr(parametersStart, position - parametersStart);
  bool intermediates = false;
  while (position < bytes.size() && bytes[position] >= 0x20 && bytes[position] <= 0x2F) {
    ++position;
    intermediates = true;
  }
  if (position == bytes.size()) return unfinished(bytes.size(), endOfInput);
  char final = bytes[position];
  if (final < 0x40 || final > 0x7E) return swallowed(position);
  if (intermediates) return swallowed(position + 1);
  int scanCode = final == '~' ? scanCodeOfTilde(parameters) : scanCodeOfFinal(final);
  return keyOrSwallowed(scanCode, position + 1);
}

// ESC O final, with the modifier digits some terminals put before the final.
DecodedKey decodeSs3(std::string_view bytes, bool endOfInput) {
  std::size_t position = 2;
  while (position < bytes.size() && bytes[position] >= 0x30 && bytes[position] <= 0x3F) {
    ++position;
  }
  if (position == bytes.size()) return unfinished(bytes.size(), endOfInput);
  char final = bytes[position];
  if (final < 0x40 || final > 0x7E) return swallowed(position);
  return keyOrSwallowed(scanCodeOfFinal(final), position + 1);
}

DecodedKey decodeEscape(std::string_view bytes, bool endOfInput) {
  if (bytes.size() == 1) return endOfInput ? characterKey(keyEscape, 1) : incomplete();
  if (bytes[1] == '[') return decodeCsi(bytes, endOfInput);
  if (bytes[1] == 'O') return decodeSs3(bytes, endOfInput);
  // ESC before anything else is the Escape key; what follows is a key of its own.
  return characterKey(keyEscape, 1);
}

}  // namespace

DecodedKey decodeKey(const std::string& bytes, bool endOfInput) {
  if (bytes.empty()) return incomplete();
  auto first = static_cast<unsigned char>(bytes[0]);
  switch (first) {
    case escapeByte:
      return decodeEscape(bytes, endOfInput);
    case '\r':
      // The LF of a CR LF pair may still be on its way.
      if (bytes.size() == 1) return endOfInput ? characterKey(keyEnter, 1) : incomplete();
      return characterKey(keyEnter, bytes[1] == '\n' ? 2 : 1);
    case '\n':
      return characterKey(keyEnter, 1);
    case 0x7F:
      return characterKey(keyBackspace, 1);
    case 0:
      // A NUL would read as the 0 that announces a scan code.
      return swallowed(1);
    default:
      return characterKey(first, 1);
  }
}

}  // namespace varlune
