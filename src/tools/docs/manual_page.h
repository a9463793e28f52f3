// A manual of docs/ as a man page: the few kinds of Markdown the manuals
// are written in, turned into the man macros.
//
// - "# name(1)" first: the page's name and section (.TH);
// - "## SECTION": a section (.SH), "### name": a subsection (.SS);
// - paragraphs, parted by blank lines (.PP);
// - "- item" lines, continued on lines indented by two spaces (.IP);
//   an item that starts with a code span and ": " is a term and its text
//   (.TP), as the option lists are;
// - fenced code blocks, shown as they are (.nf, .fi);
// - `code` and **strong** in bold, *emphasis* in italics, [text](link) as its
//   text; HTML comments are left out.
#pragma once
#include <string>
#include <string_view>

namespace varlune {

// The man page of the manual; `footer` is the page's middle footer, such as
// "VARLUNE 1.0".
std::string manPageOf(std::string_view manual, const std::string& footer);

// A line of text with its inline Markdown turned into man's fonts and the
// characters man treats specially escaped.
std::string manText(std::string_view markdown);

}  // namespace varlune
