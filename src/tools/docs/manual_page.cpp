/*
 * Turns a Markdown manual into roff source in one pass over its lines. manPageOf strips the HTML
 * comments, then sorts the lines by how they begin, and a PageWriter carries what must be
 * remembered between them: a paragraph or an item still being gathered, and a break owed. Gathered
 * text stays back until a line of another kind, or the end, flushes it, because its inline
 * Markdown can be read only once its lines are joined. A flush sends the text through manText for
 * fonts and escapes, then through safeLineStart.
 */
#include "tools/docs/manual_page.h"

#include <cctype>
#include <vector>

namespace varlune {

namespace {

// The views point into the text given, which must outlive them. A final newline adds no empty
// line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Characters of plain text as roff wants them: a backslash doubled, a dash
// a minus (so that options can be searched for and copied).
std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    // \e is roff's printable escape character; a bare backslash would be read with what follows it
    // as an escape.
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  return out;
}

// A line of roff text may not begin with a control character.
std::string safeLineStart(std::string line) {
  // \& prints nothing but takes the first place, so ".nf" at the start of a sentence is text and
  // not a request. The check covers the front of the string alone, so pass one output line at a
  // time.
  if (!line.empty() && (line.front() == '.' || line.front() == '\'')) line.insert(0, "\\&");
  return line;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string withoutComments(std::string_view manual) {
  std::string out;
  // Start of the text not yet written to out; it moves past a comment once that comment's end is
  // found.
  std::size_t copied = 0;
  for (std::size_t at = manual.find("<!--"); at != std::string_view::npos;
       at = manual.find("<!--", copied)) {
    out += manual.substr(copied, at - copied);
    const std::size_t end = manual.find("-->", at);
    // A comment that is never closed swallows the rest of the manual.
    if (end == std::string_view::npos) return out;
    // "a\n<!-- x -->\nb" becomes "a\nb". Were the newline kept, the blank line left behind would
    // split the paragraph in two.
    copied = end + 3;
    // A comment on a line of its own takes its line with it.
    if (copied < manual.size() && manual[copied] == '\n' && (at == 0 || manual[at - 1] == '\n'))
      ++copied;
  }
  return out + std::string(manual.substr(copied));
}

bool isItem(std::string_view line) { return line.starts_with("- "); }
bool isFence(std::string_view line) { return line.starts_with("```"); }

// "`--form` *a|b*: the text" as a term and its text.
bool splitTerm(std::string_view item, std::string_view& term, std::string_view& text) {
  if (!item.starts_with('`')) return false;
  // The space is part of the search, so a colon inside the code span, as in "`a:b`: text", stays
  // in the term.
  const std::size_t colon = item.find(": ");
  if (colon == std::string_view::npos) return false;
  term = item.substr(0, colon);
  text = item.substr(colon + 2);
  return true;
}

// The page as it is written: the lines of text of a paragraph not yet out,
// the item not yet out, and whether a paragraph break is owed before the
// next text (none is after a heading or before an item, which break
// themselves).
struct PageWriter {
  std::string page;
  std::vector<std::string> paragraph;
  std::string item;
  bool breakOwed = false;
};

// The debt is a flag and not a count, so several blank lines in a row still give one .PP.
void owedBreak(PageWriter& writer) {
  if (writer.breakOwed) writer.page += ".PP\n";
  writer.breakOwed = false;
}

void flushParagraph(PageWriter& writer) {
  if (writer.paragraph.empty()) return;
  owedBreak(writer);
  std::string joined;
  // Joined before manText sees it, so that emphasis opened on one line and closed on the next is
  // still found.
  for (const std::string& line : writer.paragraph) joined += (joined.empty() ? "" : " ") + line;
  writer.page += safeLineStart(manText(joined)) + "\n";
  writer.paragraph.clear();
}

void flushItem(PageWriter& writer) {
  if (writer.item.empty()) return;
  std::string_view term;
  std::string_view text;
  if (splitTerm(writer.item, term, text)) {
    // .TP takes the next input line as its tag and what follows as the body, so the term must be
    // exactly one line.
    writer.page += ".TP\n" + safeLineStart(manText(term)) + "\n" + safeLineStart(manText(text)) + "\n";
  } else {
    writer.page += ".IP \\(bu 2\n" + safeLineStart(manText(writer.item)) + "\n";
  }
  writer.item.clear();
  // Text after an item is a paragraph of its own, not more of the item.
  writer.breakOwed = true;
}

void flushAll(PageWriter& writer) {
  flushParagraph(writer);
  flushItem(writer);
}

std::string titleLine(std::string_view heading, const std::string& footer) {
  // "# varlune-cldf(1)"
  std::string_view name = trimmed(heading.substr(1));
  std::string section = "1";
  if (const std::size_t open = name.find('('); open != std::string_view::npos) {
    // For "varlune-cldf(1)" the parenthesis opens at 12 and closes at 14, which leaves one
    // character, "1". Without a closing one the length is huge and substr stops at the end of the
    // name.
    section = std::string(name.substr(open + 1, name.find(')', open) - open - 1));
    name = name.substr(0, open);
  }
  std::string upper;
  for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ".TH " + escaped(upper) + " " + section + " \"\" \"" + footer + "\" \"User Commands\"\n";
}

}  // namespace

// Marks are tried in order: code first, since nothing inside it is Markdown, then ** before *,
// which would otherwise take "**" for an empty emphasis. A mark with no partner falls through to
// the end of the loop and is written as plain text.
std::string manText(std::string_view markdown) {
  std::string out;
  for (std::size_t i = 0; i < markdown.size();) {
    const char c = markdown[i];
    if (c == '`') {
      const std::size_t end = markdown.find('`', i + 1);
      if (end != std::string_view::npos) {
        out += "\\fB" + escaped(markdown.substr(i + 1, end - i - 1)) + "\\fR";
        i = end + 1;
        continue;
      }
    }
    if (markdown.substr(i).starts_with("**")) {
      const std::size_t end = markdown.find("**", i + 2);
      if (end != std::string_view::npos) {
        out += "\\fB" + manText(markdown.substr(i + 2, end - i - 2)) + "\\fR";
        i = end + 2;
        continue;
      }
    }
    // A star before a space, as in "2 * 3", or at the very end is an ordinary character.
    if (c == '*' && i + 1 < markdown.size() && markdown[i + 1] != ' ') {
      const std::size_t end = markdown.find('*', i + 1);
      if (end != std::string_view::npos) {
        out += "\\fI" + manText(markdown.substr(i + 1, end - i - 1)) + "\\fR";
        i = end + 1;
        continue;
      }
    }
    if (c == '[') {
      const std::size_t close = markdown.find("](", i);
      const std::size_t end = close == std::string_view::npos ? close : markdown.find(')', close);
      if (end != std::string_view::npos) {
        // In "[text](link)" close is 5 and end is 11: the four characters after the bracket are
        // kept and reading resumes at 12.
        out += manText(markdown.substr(i + 1, close - i - 1));
        i = end + 1;
        continue;
      }
    }
    out += escaped(markdown.substr(i, 1));
    ++i;
  }
  return out;
}

std::string manPageOf(std::string_view manual, const std::string& footer) {
  PageWriter writer;
  bool inCode = false;
  bool titled = false;
  // Must stay a named variable: the lines looped over are views into it.
  const std::string text = withoutComments(manual);
  for (std::string_view line : linesOf(text)) {
    if (inCode) {
      if (isFence(line)) {
        writer.page += ".fi\n.RE\n";
        writer.breakOwed = true;
        inCode = false;
      } else {
        // Code is escaped but not read as Markdown, and is written line by line, since .nf keeps
        // line ends as they are.
        writer.page += safeLineStart(escaped(line)) + "\n";
      }
    } else if (isFence(line)) {
      flushAll(writer);
      // Set just before it is paid, so a code block gets its .PP even right after a heading.
      writer.breakOwed = true;
      owedBreak(writer);
      writer.page += ".RS 4\n.nf\n";
      inCode = true;
    } else if (line.starts_with("# ") && !titled) {
      writer.page += titleLine(line, footer);
      titled = true;
    } else if (line.starts_with("## ") || line.starts_with("### ")) {
      flushAll(writer);
      const bool section = line.starts_with("## ");
      writer.page += (section ? ".SH " : ".SS ") +
                     manText(trimmed(line.substr(section ? 3 : 4))) + "\n";
      writer.breakOwed = false;
    } else if (trimmed(line).empty()) {
      // Asked before the flush empties the paragraph. "Text", a blank line and "More" give "Text",
      // ".PP" and "More", while a blank line after a heading owes nothing.
      const bool textBefore = !writer.paragraph.empty();
      flushAll(writer);
      if (textBefore) writer.breakOwed = true;
    } else if (isItem(line)) {
      flushAll(writer);
      // Cancels the break that flushing the previous item has just asked for; otherwise a .PP
      // could be left owing inside a list.
      writer.breakOwed = false;
      writer.item = std::string(line.substr(2));
    } else if (!writer.item.empty() && line.starts_with("  ")) {
      writer.item += " " + std::string(trimmed(line));
    } else {
      flushItem(writer);
      writer.paragraph.emplace_back(trimmed(line));
    }
  }
  // The last paragraph or item has no later line to push it out.
  flushAll(writer);
  return writer.page;
}

}  // namespace varlune
