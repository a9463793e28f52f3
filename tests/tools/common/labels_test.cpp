// Labels made one word of their format, kept apart, and the strict PHYLIP
// names of 10 bytes, each change noted.
#include "tools/common/labels.h"

#include <gtest/gtest.h>

namespace varlune {
namespace {

// Feeds small label lists to safeLabels and phylipStrictNames and compares the returned labels, in
// input order, with literal ones. The results depend on the format, on the labels that came
// earlier in the list and, for strict names, on length in bytes. The count of notes shows that
// unchanged labels add none.
TEST(Labels, BlanksPunctuationAndControlsBecomeUnderscores) {
  const SafeLabels newick = safeLabels(
      {"yakumo", "Sôya", "two words", "a(b):c;d,e", "north-east", "tab\there", "bidi\xe2\x80\xaex",
       "", "bad\xff"},
      LabelFormat::newick);
  // A run of replaced characters gives one underscore: the three bytes of U+202E become the single
  // "_" of "bidi_x". An empty label still needs a word, so it becomes "_".
  EXPECT_EQ(newick.labels,
            (std::vector<std::string>{"yakumo", "Sôya", "two_words", "a_b_c_d_e", "north-east",
                                      "tab_here", "bidi_x", "_", "bad_"}));
  const SafeLabels nexus = safeLabels({"north-east", "a/b", "x*y", "q\"r"}, LabelFormat::nexus);
  EXPECT_EQ(nexus.labels, (std::vector<std::string>{"north_east", "a_b", "x_y", "q_r"}));
  const SafeLabels table = safeLabels({"two words", "a(b)", "tab\there"}, LabelFormat::table);
  EXPECT_EQ(table.labels, (std::vector<std::string>{"two words", "a(b)", "tab_here"}));
  EXPECT_EQ(newick.notes.front(), "the label \"two words\" is written \"two_words\"");
  // Nine labels less the three that stay as they were: "yakumo", "Sôya" and "north-east".
  EXPECT_EQ(newick.notes.size(), 6u);
}

TEST(Labels, LabelsThatMeetAreKeptApart) {
  const SafeLabels safe = safeLabels({"a b", "a_b", "a(b", "a_b_2", "Old, A"}, LabelFormat::newick);
  // The number goes onto the cleaned label until it is free. The input "a_b_2" comes too late, as
  // the second label already took that name, so it becomes "a_b_2_2".
  EXPECT_EQ(safe.labels, (std::vector<std::string>{"a_b", "a_b_2", "a_b_3", "a_b_2_2", "Old_A"}));
}

TEST(Labels, StrictPhylipNamesAreTenBytesAtMostAndApart) {
  const SafeLabels names = phylipStrictNames(
      {"yakumo", "tarantomari", "tarantomaro", "nukkibetsu", "Sôya Sôya Sôya", "tarantoma2"});
  // Numbering overwrites the end instead of lengthening the name: "tarantomaro" is cut to the
  // taken "tarantomar" and becomes "tarantoma2", which pushes the last input on to "tarantoma3".
  // "Sôya_Sôy" is 10 bytes, since each ô takes two.
  EXPECT_EQ(names.labels,
            (std::vector<std::string>{"yakumo", "tarantomar", "tarantoma2", "nukkibetsu",
                                      "Sôya_Sôy", "tarantoma3"}));
  for (const std::string& name : names.labels) EXPECT_LE(name.size(), phylipNameWidth);
  EXPECT_EQ(names.notes.size(), 4u);
}

}  // namespace
}  // namespace varlune
