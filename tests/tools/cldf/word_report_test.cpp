// What the user is told about a word the program keeps otherwise than the
// dataset wrote it: the kept word comes from the word-list builder, the
// reasons from the word as written.
#include "tools/cldf/word_report.h"

#include <gtest/gtest.h>

#include "wordlists/builder.h"

namespace varlune {
namespace {

struct ChangeCase {
  std::string word;
  std::string kept;
  bool reported;
  std::string described;
  bool spaces;
};

TEST(WordReport, ReasonsForWhatTheProgramKeeps) {
  const std::string longWord = std::string(250, 'a') + "ééé";  // 256 bytes
  const std::vector<ChangeCase> cases = {
      {"kám", "kám", false, "", false},
      {"ku'ani 'utár", "ku'ani'utár", false, "", true},
      {"(tókap-)cup", "cup", true, "round brackets (the program removes bracketed text)", false},
      {"ci'okáy('utár) x", "ci'okáyx", true, "round brackets (the program removes bracketed text)", true},
      {"a)b", "a)b", false, "", false},  // a closing bracket alone stays
      {longWord, std::string(250, 'a') + "éé", true,
       "more than 255 bytes (the program keeps the first 255)", false},
      {"fi\nre", "fire", true, "line breaks or other control characters (written as spaces)", false},
  };
  std::vector<std::string> written;
  for (const ChangeCase& item : cases) written.push_back(withoutControlBytes(item.word));
  WordList list;
  Stop stop;
  ASSERT_TRUE(buildWordList("t.txt", "title", written, list, stop)) << stop.place;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const ChangeCase& item = cases[i];
    const std::string_view kept = wordAt(list, static_cast<int>(i + 1));
    EXPECT_EQ(kept, item.kept) << item.word;
    const WordChanges changes = changesOnLoading(item.word, written[i], kept);
    EXPECT_EQ(changes.changed, item.word != item.kept) << item.word;
    EXPECT_EQ(reportable(changes), item.reported) << item.word;
    EXPECT_EQ(describeChanges(changes), item.described) << item.word;
    EXPECT_EQ(changes.spaces, item.spaces) << item.word;
  }
}

TEST(WordReport, TitleLinesTheLoaderKeepsWhole) {
  EXPECT_EQ(titleLine("Ainu", ": Yakumo (yakumo), form"), "Ainu: Yakumo (yakumo), form");
  EXPECT_EQ(titleLine("tab\there", ": x"), "tab here: x");
  // A long title is shortened at a letter's edge, and the language stays.
  const std::string title(240, 'e');
  const std::string accented = std::string(200, 'x') + "e\xCC\x81" + std::string(60, 'y');
  for (const std::string& datasetTitle : {title, accented}) {
    const std::string line = titleLine(datasetTitle, ": Sôya (soya), segments");
    EXPECT_LE(line.size(), 255u);
    EXPECT_TRUE(line.ends_with("...: Sôya (soya), segments")) << line;
    WordList list;
    Stop stop;
    ASSERT_TRUE(buildWordList("t.txt", line, {"w"}, list, stop));
    EXPECT_EQ(list.title, line);  // nothing of it is cut on loading
  }
  // Room for 202 bytes of it: the cut falls before the accented letter, not
  // between its e and its accent.
  const std::string cutInside = titleLine(accented, std::string(50, 'r'));
  EXPECT_TRUE(cutInside.starts_with(std::string(200, 'x') + "...")) << cutInside;
}

}  // namespace
}  // namespace varlune
