// The command line of varlune-report: its option table, and the report's
// options made of a line read by it.
#pragma once
#include <string>

#include "models/model_settings.h"
#include "passes/passes.h"
#include "tools/common/command_table.h"
#include "tools/common/labels.h"

namespace varlune {

enum class ReportFormat { tsv, edictor, html };

struct ReportOptions {
  std::string firstFile;
  std::string secondFile;
  int minimumMatch = initialMinimumMatch;
  ReportFormat format = ReportFormat::tsv;
  std::string outputFile = "-";  // "-": standard output
  std::string cognatesFile;      // empty: none
  std::string tableFile;         // empty: none
  std::string summaryFile;       // empty: none
  LabelKind labels = LabelKind::id;
  int threads = 0;  // 0: as the passes choose, one per core
};

ToolSpec reportToolSpec();

// REQUIRES: `line` read by reportToolSpec(). The format is --format's, or
// else the output's extension's (.html, .htm: html), or else tsv. The model
// is program; reportModelOf reads the others.
ReportOptions reportOptionsOf(const CommandLine& line);
// The model the line asks for. False with the reason (a usage error) for an
// --alpha that is no number above 0 and below 1.
bool reportModelOf(const CommandLine& line, ModelSettings& model, std::string* err);

}  // namespace varlune
