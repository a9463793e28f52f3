#include "tools/common/labels.h"

#include <set>
#include <string_view>

#include "text/letters_text.h"
#include "tools/common/say.h"

namespace varlune {

namespace {

constexpr std::size_t notesNamed = 10;
constexpr std::string_view newickPunctuation = "()[]':;,";
constexpr std::string_view nexusPunctuation = "()[]':;,{}/\\=*\"`+-<>";

bool unsafeByte(unsigned char byte, LabelFormat format) {
  if (byte < ' ' || byte == 0x7F) return true;
  if (format == LabelFormat::table) return false;
  if (byte == ' ') return true;
  const std::string_view punctuation =
      format == LabelFormat::newick ? newickPunctuation : nexusPunctuation;
  return punctuation.find(static_cast<char>(byte)) != std::string_view::npos;
}

// Characters beyond ASCII that a label must not hold: C1 controls, the
// bidirectional controls and the line separators, whatever is no UTF-8.
bool unsafeCharacter(std::string_view character) {
  return visibleText(character) != character;
}

// A run of characters the format cannot hold becomes one "_".
void appendReplacement(std::string& safe, bool& replacing) {
  if (!replacing) safe += '_';
  replacing = true;
}

std::string safeText(std::string_view label, LabelFormat format) {
  std::string safe;
  bool replacing = false;
  for (std::size_t offset = 0; offset < label.size();) {
    const auto byte = static_cast<unsigned char>(label[offset]);
    if (byte < 0x80) {
      if (unsafeByte(byte, format)) {
        appendReplacement(safe, replacing);
      } else {
        safe += label[offset];
        replacing = false;
      }
      ++offset;
      continue;
    }
    std::size_t length = 1;
    while (offset + length < label.size() &&
           (static_cast<unsigned char>(label[offset + length]) & 0xC0) == 0x80 && length < 4)
      ++length;
    const std::string_view character = label.substr(offset, length);
    if (unsafeCharacter(character)) {
      appendReplacement(safe, replacing);
      // A character that is UTF-8 goes whole; a byte that is none alone.
      offset += visibleText(character).starts_with("\\u") ? length : 1;
    } else {
      safe += character;
      replacing = false;
      offset += length;
    }
  }
  return safe.empty() ? "_" : safe;
}

// The label with a number that keeps it apart: "label_2", or for a strict
// PHYLIP name the label cut so that the number fits in its 10 bytes.
std::string numberedLabel(const std::string& label, int number, bool withinPhylipName) {
  const std::string suffix = std::to_string(number);
  if (!withinPhylipName) return label + "_" + suffix;
  const std::size_t room = phylipNameWidth - suffix.size();
  return label.substr(0, cutAtLetterBoundary(label, room)) + suffix;
}

// `wanted`, or the first numbered one that no label has yet.
std::string unusedLabel(const std::string& wanted, const std::set<std::string>& used,
                        bool withinPhylipName) {
  if (used.count(wanted) == 0) return wanted;
  for (int number = 2;; ++number) {
    const std::string candidate = numberedLabel(wanted, number, withinPhylipName);
    if (used.count(candidate) == 0) return candidate;
  }
}

void noteChange(SafeLabels& safe, std::size_t& changed, const std::string& given,
                const std::string& written) {
  if (given == written) return;
  if (changed++ < notesNamed)
    safe.notes.push_back("the label " + quotedText(given) + " is written " + quotedText(written));
}

void noteRest(SafeLabels& safe, std::size_t changed) {
  if (changed > notesNamed)
    safe.notes.push_back("and " + std::to_string(changed - notesNamed) +
                         " more labels written otherwise");
}

}  // namespace

LabelKind labelKindOf(const CommandLine& line) {
  return optionText(line, "labels") == "name" ? LabelKind::name : LabelKind::id;
}

SafeLabels safeLabels(const std::vector<std::string>& labels, LabelFormat format) {
  SafeLabels safe;
  std::set<std::string> used;
  std::size_t changed = 0;
  for (const std::string& label : labels) {
    const std::string written = unusedLabel(safeText(label, format), used, false);
    used.insert(written);
    safe.labels.push_back(written);
    noteChange(safe, changed, label, written);
  }
  noteRest(safe, changed);
  return safe;
}

SafeLabels phylipStrictNames(const std::vector<std::string>& labels) {
  SafeLabels safe;
  std::set<std::string> used;
  std::size_t changed = 0;
  for (const std::string& label : labels) {
    const std::string whole = safeText(label, LabelFormat::newick);
    const std::string cut = whole.substr(0, cutAtLetterBoundary(whole, phylipNameWidth));
    const std::string written = unusedLabel(cut, used, true);
    used.insert(written);
    safe.labels.push_back(written);
    noteChange(safe, changed, label, written);
  }
  noteRest(safe, changed);
  return safe;
}

}  // namespace varlune
