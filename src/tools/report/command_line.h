// The command line of varlune-report: its option table, and the report's
// options made of a line read by it.
#pragma once
#include <string>

#include "passes/passes.h"
#include "tools/common/command_table.h"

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
};

ToolSpec reportToolSpec();

// REQUIRES: `line` read by reportToolSpec(). The format is --format's, or
// else the output's extension's (.html, .htm: html), or else tsv.
ReportOptions reportOptionsOf(const CommandLine& line);

}  // namespace varlune
