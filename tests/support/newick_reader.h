// A plain Newick reader for the tests: unquoted labels, ":length" after a
// node, and a number as an inner node's label read as its support in percent.
#pragma once
#include <string>

#include "comparison/language_tree.h"

namespace varlune::testing {

// The tree of the text; the leaves are numbered in the order met. Fails the
// current test on text it cannot read.
LanguageTree readNewick(const std::string& text);

// The tree of the text with its leaves numbered as `labels` orders them, so
// that two trees of the same languages can be compared.
LanguageTree readNewickWithLabels(const std::string& text, const std::vector<std::string>& labels);

}  // namespace varlune::testing
