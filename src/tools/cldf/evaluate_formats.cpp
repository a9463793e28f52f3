/*
 * Turns an evaluation into two tables of text cells and writes them as TSV or Markdown. Both
 * formats take their cells from tablesOf, which differs between them only in the number of
 * decimals and the text for a missing figure, so a new column is added there once. Each format
 * then escapes the cells in its own way and puts an empty line between the tables.
 */
#include "tools/cldf/evaluate_formats.h"

#include <cmath>
#include <cstdio>

#include "tools/common/model_options.h"
#include "tools/common/tsv_cell.h"

namespace varlune {

// The order must match the cells tablesOf pushes for a model, as the two are joined by position
// only.
std::vector<std::string> modelFigureColumns() {
  return {"model",        "precision", "recall",   "f1",
          "roc_auc",      "mean_roc_auc", "pearson", "spearman",
          "unrelated_related_share"};
}

namespace {

// The cells of both tables, before a format writes them.
using Row = std::vector<std::string>;

struct Tables {
  std::vector<Row> models;  // the first row the header
  std::vector<Row> pairs;
};

// NaN is the mark of a figure that could not be computed, and it must be caught before printing,
// or the cell would read "nan". With 3 decimals 0.12345 gives "0.123".
std::string figureText(double value, int decimals, const std::string& missing) {
  if (std::isnan(value)) return missing;
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string pOrMissing(double p, const std::string& missing) {
  return std::isnan(p) ? missing : pValueText(p);
}

// Rows without loans are added to the models' rows, so more rows than models means that they
// exist. Two models give 2 rows, or 4 when each has its second row.
bool hasLoansColumn(const Evaluation& evaluation, const std::vector<ModelSettings>& models) {
  return evaluation.models.size() > models.size();
}

Tables tablesOf(const Dataset& dataset, const std::vector<ModelSettings>& models,
                const Evaluation& evaluation, int decimals, const std::string& missing) {
  const auto figure = [&](double value) { return figureText(value, decimals, missing); };
  Tables tables;
  tables.models.push_back(modelFigureColumns());
  for (const ModelFigures& model : evaluation.models) {
    tables.models.push_back({model.model, figure(model.precision), figure(model.recall),
                             figure(model.f1), figure(model.rocAuc), figure(model.meanRocAuc),
                             figure(model.pearson), figure(model.spearman),
                             figure(model.unrelatedRelatedShare)});
  }
  // One answer for the header and all rows, so that they get the same number of cells.
  const bool loans = hasLoansColumn(evaluation, models);
  Row header = {"language_1",      "language_2",    "shared_meanings",
                "judged_meanings", "cognate_pairs", "expert_distance"};
  // The header and the rows below walk the models in the same order and skip the p cells by the
  // same test. With one calibrated model, one other and loans, a row has 6 + 5 + 3 = 14 cells. A
  // change to one loop needs the same change in the other.
  for (const ModelSettings& model : models) {
    const std::string name(modelName(model.model));
    for (const char* column : {"_related", "_distance", "_roc_auc"}) header.push_back(name + column);
    if (!isCalibrated(model.model)) continue;
    header.push_back(name + "_p_value");
    if (loans) header.push_back(name + "_p_value_without_loans");
  }
  tables.pairs.push_back(header);
  for (const LanguagePairFigures& pair : evaluation.pairs) {
    Row row = {dataset.languages[pair.first].id, dataset.languages[pair.second].id,
               std::to_string(pair.sharedMeanings), std::to_string(pair.judgedMeanings),
               std::to_string(pair.cognatePairs), figure(pair.expertDistance)};
    for (std::size_t k = 0; k < models.size() && k < pair.models.size(); ++k) {
      const ModelPairFigures& model = pair.models[k];
      row.push_back(std::to_string(model.related));
      row.push_back(figure(model.distance));
      row.push_back(figure(model.rocAuc));
      if (!isCalibrated(models[k].model)) continue;
      row.push_back(pOrMissing(model.languagePValue, missing));
      if (loans) row.push_back(pOrMissing(model.languagePValueWithoutLoans, missing));
    }
    tables.pairs.push_back(row);
  }
  return tables;
}

void appendTsv(const std::vector<Row>& rows, std::string& text) {
  for (const Row& row : rows) {
    for (std::size_t k = 0; k < row.size(); ++k) {
      // The tab goes before each cell but the first, so no row ends in an empty extra column.
      if (k > 0) text += '\t';
      appendTsvCell(text, row[k]);
    }
    text += '\n';
  }
}

// A Markdown cell: a bar would end it and a line break the row.
std::string markdownCell(const std::string& cell) {
  std::string text;
  for (char c : cell) {
    if (c == '|') text += "\\|";
    else if (c == '\n' || c == '\r' || c == '\t') text += ' ';
    else text += c;
  }
  return text;
}

void appendMarkdown(const std::vector<Row>& rows, std::string& text) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    text += '|';
    for (const std::string& cell : rows[r]) text += " " + markdownCell(cell) + " |";
    text += '\n';
    // Only the header is followed by the rule that makes the rows a Markdown table. Its first
    // column is aligned left and the others right: three columns give |---|---:|---:|.
    if (r != 0) continue;
    text += '|';
    for (std::size_t k = 0; k < rows[r].size(); ++k) text += k == 0 ? "---|" : "---:|";
    text += '\n';
  }
}

}  // namespace

std::string evaluationTsv(const Dataset& dataset, const std::vector<ModelSettings>& models,
                          const Evaluation& evaluation) {
  const Tables tables = tablesOf(dataset, models, evaluation, 4, "");
  std::string text;
  appendTsv(tables.models, text);
  text += '\n';
  appendTsv(tables.pairs, text);
  return text;
}

std::string evaluationMarkdown(const Dataset& dataset, const std::vector<ModelSettings>& models,
                               const Evaluation& evaluation, const std::string& what) {
  const Tables tables = tablesOf(dataset, models, evaluation, 3, "n/a");
  // The text names the dataset by its title, so a line break in that title would split the
  // heading; markdownCell turns it into a space.
  std::string text = markdownCell(what) + "\n\n";
  appendMarkdown(tables.models, text);
  // Without this empty line the second header would be read as one more row of the first table.
  text += '\n';
  appendMarkdown(tables.pairs, text);
  return text;
}

}  // namespace varlune
