// Labels of languages in what the tools write: a language's ID, or with
// --labels name its name, made one word of the format that holds it, so that
// a tree program, a NEXUS reader or a Newick tree made from it reads each
// label whole and apart from the others.
#pragma once
#include <string>
#include <vector>

#include "tools/common/command_table.h"

namespace varlune {

enum class LabelKind { id, name };
// --labels of the line: id unless "name" was given.
LabelKind labelKindOf(const CommandLine& line);

enum class LabelFormat {
  table,   // a cell of a table: only control characters are unsafe
  newick,  // PHYLIP and what trees are made of: no blanks, ( ) [ ] ' : ; ,
  nexus,   // a NEXUS word: none of those, nor { } / \ = * " ` + - < >
};

struct SafeLabels {
  std::vector<std::string> labels;
  std::vector<std::string> notes;  // one per label changed (the first few)
};

// Each label with every control character, bidirectional control and byte
// that is no UTF-8, and for a tree format also every blank and punctuation
// of the format, made "_" (a run of them one "_"); an empty label "_"; a label that another has become gets "_2", "_3", ... after it.
// A note names each label written otherwise than given.
SafeLabels safeLabels(const std::vector<std::string>& labels, LabelFormat format);

// The classic PHYLIP names: the safe labels cut to 10 bytes (never inside a
// letter), kept apart by a number at the end, and padded to 10 by the writer.
SafeLabels phylipStrictNames(const std::vector<std::string>& labels);

constexpr std::size_t phylipNameWidth = 10;

}  // namespace varlune
