/*
 * Writes distances as text, either as a square matrix or as one row per language pair. The square
 * formats share one path: a MatrixLayout fixes the labels, their places and the padding, then the
 * head, each row in turn and the tail are made from it, with the distances fetched through a
 * lookup. The pairs format has its own head and row functions, which read a LanguagePairTable
 * directly. The functions keep no state between calls, so a caller may write rows as they are
 * computed, provided it keeps their order.
 */
#include "tools/cldf/matrix_formats.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "tools/common/labels.h"
#include "tools/common/model_options.h"
#include "tools/common/tsv_cell.h"

namespace varlune {

namespace {

// Counts bytes, not characters, as PHYLIP's 10-byte name field does; a label with letters outside
// ASCII may therefore look narrower than its padding suggests.
std::size_t widestLabel(const std::vector<std::string>& labels) {
  std::size_t width = 0;
  for (const std::string& label : labels) width = std::max(width, label.size());
  return width;
}

void appendOptionalDistance(std::string& text, const std::optional<double>& distance,
                            std::string_view missing) {
  if (distance) {
    appendDistanceText(text, *distance);
  } else {
    text += missing;
  }
}

// The places 0, 1, 2 and so on: the layout of a matrix that leaves no language out.
std::vector<std::size_t> everyPlace(std::size_t count) {
  std::vector<std::size_t> places(count);
  std::iota(places.begin(), places.end(), std::size_t{0});
  return places;
}

// Not for the pairs format, which has no square rows. The labels must match the matrix row for
// row, since each label's index is used as its place in the lookup.
std::string wholeText(const DistanceMatrix& matrix, MatrixFormat format,
                      const std::vector<std::string>& labels) {
  const MatrixLayout layout = matrixLayoutOf(format, labels, everyPlace(labels.size()));
  const DistanceLookup distance = [&](std::size_t row, std::size_t column) {
    return distanceAt(matrix, row, column);
  };
  std::string text = matrixHead(layout);
  for (std::size_t row = 0; row < labels.size(); ++row)
    appendMatrixRow(text, layout, row, distance);
  return text + matrixTail(layout);
}

}  // namespace

void appendDistanceText(std::string& text, double distance) {
  // The same digits as printf's "%.4f": both round the exact value.
  char buffer[32];
  // 1/3 is written as "0.3333", so 32 bytes are ample for a distance from 0 to 1. to_chars adds no
  // closing zero byte, which is why the end is taken from written.ptr.
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, distance, std::chars_format::fixed, 4);
  text.append(buffer, written.ptr);
}

std::string distanceText(double distance) {
  std::string text;
  appendDistanceText(text, distance);
  return text;
}

// Rows line up when every label is padded to the widest one (and for
// PHYLIP to the 10 bytes of a name at least), a space after it.
MatrixLayout matrixLayoutOf(MatrixFormat format, std::vector<std::string> labels,
                            std::vector<std::size_t> places) {
  MatrixLayout layout;
  layout.format = format;
  // Measured before the labels are moved into the layout below; after the move the parameter can
  // no longer be relied on.
  layout.labelWidth = widestLabel(labels);
  if (format == MatrixFormat::phylip || format == MatrixFormat::phylipStrict)
    layout.labelWidth = std::max(phylipNameWidth, layout.labelWidth);
  layout.labels = std::move(labels);
  layout.places = std::move(places);
  return layout;
}

std::string matrixHead(const MatrixLayout& layout) {
  const std::string count = std::to_string(layout.labels.size());
  switch (layout.format) {
    case MatrixFormat::nexus: {
      std::string text = "#NEXUS\n\nBEGIN TAXA;\n\tDIMENSIONS NTAX=" + count + ";\n\tTAXLABELS\n";
      // The same labels open the rows of the DISTANCES block, and readers match the two, so both
      // are written from the layout unchanged.
      for (const std::string& label : layout.labels) text += "\t\t" + label + "\n";
      return text + "\t;\nEND;\n\nBEGIN DISTANCES;\n\tDIMENSIONS NTAX=" + count +
             ";\n\tFORMAT TRIANGLE=BOTH DIAGONAL LABELS=LEFT;\n\tMATRIX\n";
    }
    case MatrixFormat::square: {
      std::string text;
      // The tab before each label leaves the first cell empty, above the column of row labels.
      for (const std::string& label : layout.labels) text += "\t" + tsvCell(label);
      return text + '\n';
    }
    case MatrixFormat::phylip:
    case MatrixFormat::phylipStrict:
    case MatrixFormat::pairs: break;
  }
  // For both PHYLIP layouts the head is the count alone. The pairs format takes its head from
  // pairsHead instead.
  return count + "\n";
}

void appendMatrixRow(std::string& text, const MatrixLayout& layout, std::size_t row,
                     const DistanceLookup& distance) {
  const std::size_t place = layout.places[row];
  const std::string& label = layout.labels[row];
  if (layout.format == MatrixFormat::square) {
    appendTsvCell(text, label);
    // Rows and columns use the same places, so a language left out of the layout vanishes from
    // both. With places 0, 2 and 3, row 1 asks for the distances (2, 0), (2, 2) and (2, 3).
    for (std::size_t column : layout.places) {
      text += '\t';
      appendOptionalDistance(text, distance(place, column), "");
    }
    text += '\n';
    return;
  }
  const bool nexus = layout.format == MatrixFormat::nexus;
  if (nexus) text += "\t\t";
  text += label;
  // At width 10 a label of 4 bytes gets 7 blanks and one of 10 bytes gets 1. The min keeps the
  // unsigned subtraction from wrapping round should a label be longer than the width.
  text.append(layout.labelWidth - std::min(layout.labelWidth, label.size()) + 1, ' ');
  bool first = true;
  for (std::size_t column : layout.places) {
    if (!first) text += ' ';
    first = false;
    // In PHYLIP a missing distance would add nothing, leaving the row one value short; hence the
    // rule that its matrix be complete.
    appendOptionalDistance(text, distance(place, column), nexus ? "?" : "");
  }
  text += '\n';
}

std::string matrixTail(const MatrixLayout& layout) {
  return layout.format == MatrixFormat::nexus ? "\t;\nEND;\n" : "";
}

std::string phylipText(const DistanceMatrix& matrix, const std::vector<std::string>& labels) {
  return wholeText(matrix, MatrixFormat::phylip, labels);
}

std::string nexusText(const DistanceMatrix& matrix, const std::vector<std::string>& labels) {
  return wholeText(matrix, MatrixFormat::nexus, labels);
}

std::string squareText(const DistanceMatrix& matrix, const std::vector<std::string>& labels) {
  return wholeText(matrix, MatrixFormat::square, labels);
}

// The columns must stay in the order in which appendPairsRow writes its cells, and both must be
// given the same two flags.
std::string pairsHead(bool withExpert, bool withPValue) {
  std::string text =
      "language_1\tlanguage_2\tshared_meanings\trelated\tunsure\tnot_related\tdistance";
  if (withExpert) text += "\texpert_cognate_pairs\texpert_distance";
  if (withPValue) text += "\tp_value";
  return text + '\n';
}

void appendPairsRow(std::string& text, const std::string& firstLabel,
                    const std::string& secondLabel, const LanguagePairTable& table,
                    std::size_t pair, bool withExpert, bool withPValue) {
  const LanguagePairCounts& counts = table.pairs[pair];
  appendTsvCell(text, firstLabel);
  text += '\t';
  appendTsvCell(text, secondLabel);
  for (int number : {counts.sharedMeanings, counts.related, counts.unsure, counts.notRelated}) {
    text += '\t';
    text += std::to_string(number);
  }
  text += '\t';
  appendOptionalDistance(text, pairDistance(table, pair), "");
  if (withExpert) {
    text += '\t';
    text += std::to_string(counts.cognatePairs);
    text += '\t';
    appendOptionalDistance(text, expertDistance(counts), "");
  }
  if (withPValue) {
    text += '\t';
    // The list of p values may be shorter than the pairs, so its size is tested first. The tab is
    // written either way, which keeps the number of cells equal to the header's.
    if (pair < table.languagePValues.size() && table.languagePValues[pair])
      text += pValueText(*table.languagePValues[pair]);
  }
  text += '\n';
}

std::string pairsText(const LanguagePairTable& table, const std::vector<std::string>& labels,
                      bool withExpert, bool withPValue) {
  std::string text = pairsHead(withExpert, withPValue);
  const std::size_t size = labels.size();
  // Each pair once, the earlier language first: three languages give (0, 1), (0, 2) and (1, 2).
  for (std::size_t first = 0; first < size; ++first)
    for (std::size_t second = first + 1; second < size; ++second)
      appendPairsRow(text, labels[first], labels[second], table,
                     languagePairIndex(size, first, second), withExpert, withPValue);
  return text;
}

std::string phylipNamesText(const std::vector<std::string>& phylipNames,
                            const LanguagePairTable& table) {
  std::string text = "phylip_name\tid\tname\n";
  // Row i joins the i-th PHYLIP name to the table's i-th language, so the names must be in the
  // table's order with none left out before the last.
  for (std::size_t i = 0; i < phylipNames.size(); ++i)
    text += tsvCell(phylipNames[i]) + '\t' + tsvCell(table.languages[i]) + '\t' +
            tsvCell(table.names[i]) + '\n';
  return text;
}

}  // namespace varlune
