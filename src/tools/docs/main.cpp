// varlune-docs: what the build makes of the tools' option tables and of the
// manuals in docs/: the man pages and the bash completion, and the option
// lists of the manuals brought up to date (or checked).
//
//   varlune-docs man TOOL MANUAL.md OUT.1     the man page of a manual
//   varlune-docs completion TOOL OUT          the bash completion of a tool
//   varlune-docs update-manuals DOCS_FOLDER   the manuals' option lists rewritten
//   varlune-docs check-manuals DOCS_FOLDER    what differs, exit status 1 if anything
#include <cstdio>
#include <string>
#include <vector>

#include "console/whole_files.h"
#include "tools/cldf/cldf_tool.h"
#include "tools/common/version.h"
#include "tools/docs/completion.h"
#include "tools/docs/manual_page.h"
#include "tools/docs/option_blocks.h"
#include "tools/report/command_line.h"

namespace varlune {
namespace {

std::vector<ToolSpec> toolSpecs() { return {cldfToolSpec(), reportToolSpec()}; }

const ToolSpec* toolNamed(const std::vector<ToolSpec>& tools, const std::string& name) {
  for (const ToolSpec& tool : tools)
    if (tool.name == name) return &tool;
  return nullptr;
}

int fail(const std::string& message) {
  writeStandardError("varlune-docs: " + message + "\n");
  return 1;
}

int writeFile(const std::string& path, const std::string& contents) {
  std::string err;
  return writeOutputFiles({{path, contents}}, {}, &err) ? 0 : fail(err);
}

// The manual with its option lists from the table (the program has none).
bool manualOf(const std::vector<ToolSpec>& tools, const std::string& toolName,
              const std::string& path, std::string& manual, std::string* err) {
  if (!readWholeFile(path, manual, err)) return false;
  if (const ToolSpec* tool = toolNamed(tools, toolName)) manual = withOptionBlocks(manual, *tool);
  return true;
}

int manualsOfFolder(const std::vector<ToolSpec>& tools, const std::string& folder, bool update) {
  int status = 0;
  for (const ToolSpec& tool : tools) {
    const std::string path = folder + "/" + tool.name + ".md";
    std::string manual;
    std::string err;
    if (!readWholeFile(path, manual, &err)) return fail(err);
    if (update) {
      if (const int written = writeFile(path, withOptionBlocks(manual, tool)); written != 0)
        return written;
      continue;
    }
    for (const std::string& fault : optionBlockFaults(manual, tool)) {
      fail(path + ": " + fault + " (varlune-docs update-manuals " + folder + " rewrites them)");
      status = 1;
    }
  }
  return status;
}

int run(const std::vector<std::string>& arguments) {
  const std::vector<ToolSpec> tools = toolSpecs();
  const std::string command = arguments.empty() ? "" : arguments[0];
  if (command == "man" && arguments.size() == 4) {
    std::string manual;
    std::string err;
    if (!manualOf(tools, arguments[1], arguments[2], manual, &err)) return fail(err);
    return writeFile(arguments[3], manPageOf(manual, std::string("VARLUNE ") + toolsVersion));
  }
  if (command == "completion" && arguments.size() == 3) {
    const ToolSpec* tool = toolNamed(tools, arguments[1]);
    if (tool == nullptr) return fail("no tool " + arguments[1]);
    return writeFile(arguments[2], bashCompletion(*tool));
  }
  if ((command == "update-manuals" || command == "check-manuals") && arguments.size() == 2)
    return manualsOfFolder(tools, arguments[1], command == "update-manuals");
  return fail(
      "usage: varlune-docs man TOOL MANUAL OUT | completion TOOL OUT | update-manuals FOLDER | "
      "check-manuals FOLDER");
}

}  // namespace
}  // namespace varlune

int main(int argc, char** argv) {
  return varlune::run(std::vector<std::string>(argv + 1, argv + argc));
}
