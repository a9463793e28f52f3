// The manuals of docs/ against the option tables, the man pages made of
// them (rendered by groff without a warning, every option named), the
// Markdown they are written in turned into man's macros, and the bash
// completion made from the tables, run in bash.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/process_run.h"
#include "support/temp_files.h"
#include "tools/cldf/cldf_tool.h"
#include "tools/common/command_help.h"
#include "tools/docs/completion.h"
#include "tools/docs/manual_page.h"
#include "tools/docs/option_blocks.h"
#include "tools/report/command_line.h"

namespace varlune::testing {
namespace {

namespace fs = std::filesystem;

// Holds the manuals, the man pages and the bash completion to the option tables that cldfToolSpec
// and reportToolSpec return. The tests that loop over these tables fail when an option is in a
// table but not in the text made for it. The block rewriter and the Markdown converter run on
// short texts in memory, while the man pages and completion scripts are read from
// VARLUNE_BUILD_DIR and must be built first. groff and bash run as separate processes, and their
// exit codes and output are checked.
std::vector<ToolSpec> tools() { return {cldfToolSpec(), reportToolSpec()}; }

TEST(Manuals, TheOptionListsOfEveryManualAreTheTables) {
  for (const ToolSpec& tool : tools()) {
    const std::string manual = fileText(fs::path(VARLUNE_SOURCE_DIR) / "docs" / (tool.name + ".md"));
    ASSERT_FALSE(manual.empty()) << tool.name;
    // Each fault is added as a failure of its own without ending the loop, so one run lists every
    // stale block of both manuals.
    for (const std::string& fault : optionBlockFaults(manual, tool))
      ADD_FAILURE() << "docs/" << tool.name << ".md: " << fault
                    << " (build/varlune-docs update-manuals docs rewrites the lists)";
  }
}

TEST(Manuals, AListThatDiffersFromTheTableIsFoundAndRewritten) {
  const ToolSpec tool = cldfToolSpec();
  const CommandSpec& languages = tool.commands.front();
  std::string stale = "# x(1)\n\n" + optionBlock(tool, languages);
  // The 9 is the length of "the table". The block of the first command must contain these words:
  // if they go, find returns npos and replace throws.
  stale.replace(stale.find("the table"), 9, "the tables");
  // One stale, and the blocks of every other command missing.
  EXPECT_EQ(optionBlockFaults(stale, tool).size(), 1u + (tool.commands.size() - 1));
  // The rewrite renews the block that is there and does not add the missing ones, so the result
  // holds the first command's block alone.
  const std::string fresh = withOptionBlocks(stale, tool);
  EXPECT_EQ(fresh, "# x(1)\n\n" + optionBlock(tool, languages));
}

TEST(Manuals, MarkdownBecomesManMacros) {
  const std::string manual =
      "# tool(1)\n\n## NAME\n\ntool - does a thing\n\n## OPTIONS\n\n"
      "<!-- options of run -->\n"
      "- `-o`, `--output` *FILE*: where it goes\n"
      "- a plain item,\n  continued\n\n"
      "Text with `code`, **strong**, *emphasis*, a [link](http://x) and a \\ backslash.\n"
      ".starts with a dot\n\n"
      "```\n$ tool --x\n.dot\n```\n";
  // The comment that marks the option list leaves no trace. An item with a colon after its names
  // becomes a .TP entry, a plain item a bullet with its continuation line joined on. The dot of
  // ".starts" ends up inside a joined line and needs no guard, but ".dot" in the code block begins
  // a line, where groff would read it as a request, so "\&" goes before it.
  EXPECT_EQ(manPageOf(manual, "VARLUNE 9"),
            ".TH TOOL 1 \"\" \"VARLUNE 9\" \"User Commands\"\n"
            ".SH NAME\n"
            "tool \\- does a thing\n"
            ".SH OPTIONS\n"
            ".TP\n"
            "\\fB\\-o\\fR, \\fB\\-\\-output\\fR \\fIFILE\\fR\n"
            "where it goes\n"
            ".IP \\(bu 2\n"
            "a plain item, continued\n"
            ".PP\n"
            "Text with \\fBcode\\fR, \\fBstrong\\fR, \\fIemphasis\\fR, a link and a \\e backslash. "
            ".starts with a dot\n"
            ".PP\n"
            ".RS 4\n.nf\n"
            "$ tool \\-\\-x\n"
            "\\&.dot\n"
            ".fi\n.RE\n");
}

std::string manPage(const std::string& name) {
  return fileText(fs::path(VARLUNE_BUILD_DIR) / "man" / (name + ".1"));
}

TEST(Manuals, TheManPagesRenderWithoutAWarningAndNameEveryOption) {
  for (const std::string name : {"varlune", "varlune-cldf", "varlune-report"}) {
    SCOPED_TRACE(name);
    const std::string page = manPage(name);
    ASSERT_FALSE(page.empty()) << "not made";
    // "-ww" turns on all of groff's warnings and "-z" drops the formatted page, so what is left to
    // look at is standard error.
    const ProcessOutcome groff = runProcess(
        {"/usr/bin/groff", "-man", "-Tutf8", "-ww", "-z",
         (fs::path(VARLUNE_BUILD_DIR) / "man" / (name + ".1")).string()});
    // 127 is taken to mean that groff could not be started. The skip leaves the whole test, so the
    // search for option names below does not run either.
    if (groff.exitCode == 127) GTEST_SKIP() << "no groff";
    EXPECT_EQ(groff.exitCode, 0);
    EXPECT_EQ(groff.standardError, "");
  }
  // The page "varlune" has no table in tools(), so it is checked for rendering but not for option
  // names.
  for (const ToolSpec& tool : tools()) {
    const std::string page = manPage(tool.name);
    for (const CommandSpec& command : tool.commands)
      for (const OptionSpec& option : shownOptions(tool, command))
        for (const std::string& optionName : optionNames(option))
          EXPECT_NE(page.find(manText("`" + optionName + "`")), std::string::npos)
              << tool.name << " " << optionName;
  }
}

// What the completion offers for the words typed so far (the last one being
// completed), from the generated script run in bash.
std::vector<std::string> completions(const std::string& tool, const std::vector<std::string>& words,
                                     const std::string& folder) {
  // The script's function is the tool's name with an underscore in front and its hyphens replaced:
  // "varlune-cldf" gives "_varlune_cldf".
  std::string function = "_" + tool;
  std::replace(function.begin(), function.end(), '-', '_');
  std::string script = "source " + (fs::path(VARLUNE_BUILD_DIR) / "completion" / tool).string() +
                       "\nCOMP_WORDS=(" + tool;
  // The single quotes keep an empty word as an element of the array, which the cases that complete
  // "" need. A word given here must not hold a single quote itself.
  for (const std::string& word : words) script += " '" + word + "'";
  // COMP_WORDS begins with the tool's name at index 0, so the number of words is the index of the
  // last one, the word being completed.
  script += ")\nCOMP_CWORD=" + std::to_string(words.size()) + "\n" + function + "\n" +
            "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
  const ProcessOutcome run = runProcess({"/bin/bash", "-c", script}, folder);
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  std::vector<std::string> offered = textLines(run.standardOutput);
  // With nothing offered, printf still prints one empty line. Dropping empty lines turns that into
  // an empty list, as the last case expects.
  offered.erase(std::remove(offered.begin(), offered.end(), ""), offered.end());
  std::sort(offered.begin(), offered.end());
  return offered;
}

TEST(Manuals, TheCompletionOffersCommandsOptionsChoicesAndFiles) {
  TempDirectory scratch;
  // The file and the folder share the prefix "lists", so the cases below can tell an option that
  // takes a folder from one that takes a file.
  scratch.write("lists.txt", "");
  fs::create_directories(scratch.path / "listsdir");
  const std::string folder = scratch.path.string();
  using Words = std::vector<std::string>;
  EXPECT_EQ(completions("varlune-cldf", {"l"}, folder), (Words{"languages", "lists"}));
  EXPECT_EQ(completions("varlune-cldf", {"matrix", "--for"}, folder), (Words{"--form", "--format"}));
  EXPECT_EQ(completions("varlune-cldf", {"matrix", "--format", "n"}, folder), (Words{"nexus"}));
  // Bash splits words at "=", so "--format=ph" reaches the function as three words. The choices
  // must be found past the "=" as well.
  EXPECT_EQ(completions("varlune-cldf", {"matrix", "--format", "=", "ph"}, folder),
            (Words{"phylip", "phylip-strict"}));
  // "--out" takes a folder, so lists.txt is left out although it matches. As a plain argument, in
  // the next case, both are offered.
  EXPECT_EQ(completions("varlune-cldf", {"lists", "--out", "lists"}, folder), (Words{"listsdir"}));
  EXPECT_EQ(completions("varlune-cldf", {"lists", "lis"}, folder), (Words{"lists.txt", "listsdir"}));
  EXPECT_EQ(completions("varlune-report", {"--format", ""}, folder),
            (Words{"edictor", "html", "tsv"}));
  EXPECT_EQ(completions("varlune-report", {"-o", "lists."}, folder), (Words{"lists.txt"}));
  EXPECT_EQ(completions("varlune-report", {"--minimum-match", ""}, folder), Words{});
}

}  // namespace
}  // namespace varlune::testing
