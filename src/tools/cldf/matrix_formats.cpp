#include "tools/cldf/matrix_formats.h"

#include <algorithm>
#include <cstdio>

#include "tools/common/labels.h"
#include "tools/common/model_options.h"
#include "tools/common/tsv_cell.h"

namespace varlune {

namespace {

std::string cellText(const std::optional<double>& distance, const char* missing) {
  return distance ? distanceText(*distance) : missing;
}

std::size_t widestLabel(const std::vector<std::string>& labels) {
  std::size_t width = 0;
  for (const std::string& label : labels) width = std::max(width, label.size());
  return width;
}

// Rows line up when every label is padded to the widest one (and to the
// 10 bytes of a PHYLIP name at least), a space after it.
void appendMatrixRows(std::string& text, const DistanceMatrix& matrix,
                      const std::vector<std::string>& labels, const std::string& indent,
                      std::size_t width, const char* missing) {
  const std::size_t size = labels.size();
  for (std::size_t row = 0; row < size; ++row) {
    text += indent + labels[row];
    text.append(width - std::min(width, labels[row].size()) + 1, ' ');
    for (std::size_t column = 0; column < size; ++column) {
      if (column > 0) text += ' ';
      text += cellText(distanceAt(matrix, row, column), missing);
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

std::string phylipText(const DistanceMatrix& matrix, const std::vector<std::string>& labels) {
  std::string text = std::to_string(labels.size()) + "\n";
  appendMatrixRows(text, matrix, labels, "", std::max(phylipNameWidth, widestLabel(labels)), "");
  return text;
}

std::string nexusText(const DistanceMatrix& matrix, const std::vector<std::string>& labels) {
  const std::string count = std::to_string(labels.size());
  std::string text = "#NEXUS\n\nBEGIN TAXA;\n\tDIMENSIONS NTAX=" + count + ";\n\tTAXLABELS\n";
  for (const std::string& label : labels) text += "\t\t" + label + "\n";
  text += "\t;\nEND;\n\nBEGIN DISTANCES;\n\tDIMENSIONS NTAX=" + count +
          ";\n\tFORMAT TRIANGLE=BOTH DIAGONAL LABELS=LEFT;\n\tMATRIX\n";
  appendMatrixRows(text, matrix, labels, "\t\t", widestLabel(labels), "?");
  text += "\t;\nEND;\n";
  return text;
}

std::string squareText(const DistanceMatrix& matrix, const std::vector<std::string>& labels) {
  std::string text;
  for (const std::string& label : labels) text += "\t" + tsvCell(label);
  text += '\n';
  for (std::size_t row = 0; row < labels.size(); ++row) {
    appendTsvCell(text, labels[row]);
    for (std::size_t column = 0; column < labels.size(); ++column)
      text += "\t" + optionalDistanceText(distanceAt(matrix, row, column));
    text += '\n';
  }
  return text;
}

std::string pairsText(const LanguagePairTable& table, const std::vector<std::string>& labels,
                      bool withExpert, bool withPValue) {
  std::string text =
      "language_1\tlanguage_2\tshared_meanings\trelated\tunsure\tnot_related\tdistance";
  if (withExpert) text += "\texpert_cognate_pairs\texpert_distance";
  if (withPValue) text += "\tp_value";
  text += '\n';
  const std::size_t size = labels.size();
  for (std::size_t first = 0; first < size; ++first) {
    for (std::size_t second = first + 1; second < size; ++second) {
      const std::size_t index = languagePairIndex(size, first, second);
      const LanguagePairCounts& counts = table.pairs[index];
      text += tsvCell(labels[first]) + '\t' + tsvCell(labels[second]) + '\t' +
              std::to_string(counts.sharedMeanings) + '\t' + std::to_string(counts.related) +
              '\t' + std::to_string(counts.unsure) + '\t' + std::to_string(counts.notRelated) +
              '\t' + optionalDistanceText(pairDistance(table, index));
      if (withExpert)
        text += '\t' + std::to_string(counts.cognatePairs) + '\t' +
                optionalDistanceText(expertDistance(counts));
      if (withPValue) {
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

std::string phylipNamesText(const std::vector<std::string>& phylipNames,
                            const LanguagePairTable& table) {
  std::string text = "phylip_name\tid\tname\n";
  for (std::size_t i = 0; i < phylipNames.size(); ++i)
    text += tsvCell(phylipNames[i]) + '\t' + tsvCell(table.languages[i]) + '\t' +
            tsvCell(table.names[i]) + '\n';
  return text;
}

}  // namespace varlune
