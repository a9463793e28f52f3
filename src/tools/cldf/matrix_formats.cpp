#include "tools/cldf/matrix_formats.h"

#include <algorithm>
#include <cstdio>

#include "tools/common/model_options.h"
#include "tools/common/tsv_escape.h"

namespace varlune {

namespace {

bool isPlainNexusCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '_' || c == '.';
}

// A blank or a control character would split or break a PHYLIP row.
bool fitsPhylipRow(const std::string& label) {
  if (label.empty()) return false;
  return std::none_of(label.begin(), label.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F;
  });
}

std::string cellText(const std::optional<double>& distance) {
  return distance ? distanceText(*distance) : "?";
}

std::size_t widestLabel(const std::vector<std::string>& labels) {
  std::size_t width = 0;
  for (const std::string& label : labels) width = std::max(width, label.size());
  return width;
}

// Rows line up when every label is padded to the widest one.
void appendPadded(std::string& text, const std::string& label, std::size_t width) {
  text += label;
  text.append(width - std::min(width, label.size()) + 1, ' ');
}

void appendMatrixRows(std::string& text, const DistanceMatrix& matrix,
                      const std::vector<std::string>& labels, const std::string& indent) {
  const std::size_t size = labels.size();
  const std::size_t width = widestLabel(labels);
  for (std::size_t row = 0; row < size; ++row) {
    text += indent;
    appendPadded(text, labels[row], width);
    for (std::size_t column = 0; column < size; ++column) {
      if (column > 0) text += ' ';
      text += cellText(distanceAt(matrix, row, column));
    }
    text += '\n';
  }
}

std::string optionalDistanceText(const std::optional<double>& distance) {
  return distance ? distanceText(*distance) : "";
}

}  // namespace

std::string distanceText(double distance) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", distance);
  return buffer;
}

std::string nexusLabel(const std::string& label) {
  if (!label.empty() && std::all_of(label.begin(), label.end(), isPlainNexusCharacter))
    return label;
  std::string quoted = "'";
  for (char c : label) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

bool phylipText(const DistanceMatrix& matrix, std::string& text, std::string* err) {
  for (const std::string& label : matrix.labels) {
    if (fitsPhylipRow(label)) continue;
    if (err)
      *err = "the language ID \"" + label +
             "\" is empty or holds a blank or a control character, which a PHYLIP "
             "row cannot take; choose --format nexus or tsv";
    return false;
  }
  std::vector<MissingDistance> missing = missingDistances(matrix);
  if (!missing.empty()) {
    if (err)
      *err = missing.front().first + " and " + missing.front().second +
             " have no distance, and PHYLIP has no missing value";
    return false;
  }
  text = std::to_string(matrix.labels.size()) + "\n";
  appendMatrixRows(text, matrix, matrix.labels, "");
  return true;
}

std::string nexusText(const DistanceMatrix& matrix) {
  std::vector<std::string> labels;
  for (const std::string& label : matrix.labels) labels.push_back(nexusLabel(label));
  const std::string count = std::to_string(labels.size());
  std::string text = "#NEXUS\n\nBEGIN TAXA;\n\tDIMENSIONS NTAX=" + count + ";\n\tTAXLABELS\n";
  for (const std::string& label : labels) text += "\t\t" + label + "\n";
  text += "\t;\nEND;\n\nBEGIN DISTANCES;\n\tDIMENSIONS NTAX=" + count +
          ";\n\tFORMAT TRIANGLE=BOTH DIAGONAL LABELS=LEFT;\n\tMATRIX\n";
  appendMatrixRows(text, matrix, labels, "\t\t");
  text += "\t;\nEND;\n";
  return text;
}

std::string tsvText(const LanguagePairTable& table, bool withExpert, bool withPValue) {
  std::string text =
      "language_1\tlanguage_2\tshared_meanings\trelated\tunsure\tnot_related\tdistance";
  if (withExpert) text += "\texpert_cognate_pairs\texpert_distance";
  if (withPValue) text += "\tp_value";
  text += '\n';
  const std::size_t size = table.languages.size();
  for (std::size_t first = 0; first < size; ++first) {
    for (std::size_t second = first + 1; second < size; ++second) {
      const LanguagePairCounts& counts = table.pairs[languagePairIndex(size, first, second)];
      appendEscaped(text, table.languages[first]);
      text += '\t';
      appendEscaped(text, table.languages[second]);
      text += '\t' + std::to_string(counts.sharedMeanings) + '\t' + std::to_string(counts.related) +
              '\t' + std::to_string(counts.unsure) + '\t' +
              std::to_string(counts.notRelated) + '\t' +
              optionalDistanceText(programDistance(counts));
      if (withExpert)
        text += '\t' + std::to_string(counts.cognatePairs) + '\t' +
                optionalDistanceText(expertDistance(counts));
      if (withPValue) {
        const std::size_t index = languagePairIndex(size, first, second);
        if (index < table.languagePValues.size() && table.languagePValues[index])
          text += '\t' + pValueText(*table.languagePValues[index]);
        else
          text += '\t';
      }
      text += '\n';
    }
  }
  return text;
}

}  // namespace varlune
