#include "console/textfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_files.h"

namespace varlune {
namespace {

using testing::TempDirectory;

// Reads every line of the file, as the loader does: a line, then the skip.
// The empty text found at the end of the contents is no line of the file.
std::vector<std::string> readAllLines(TextFile& file, int limit = 20) {
  std::vector<std::string> lines;
  std::string line;
  while (!file.atEnd && limit-- > 0) {
    EXPECT_EQ(readTextLine(file, line), 0);
    if (line.empty() && file.atEnd) break;
    lines.push_back(line);
    EXPECT_EQ(skipLine(file), 0);
  }
  return lines;
}

struct OpenedFile {
  TempDirectory directory;
  TextFile file;

  explicit OpenedFile(const std::string& bytes) {
    EXPECT_EQ(openTextFile(file, directory.write("list.txt", bytes)), 0);
  }
  ~OpenedFile() {
    if (file.handle != nullptr) closeTextFile(file);
  }
};

struct LinesCase {
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(TextFile, SplitsLinesAtEveryKindOfLineEnd) {
  const LinesCase cases[] = {
      {"one\rtwo\r\nthree\nfour", {"one", "two", "three", "four"}},
      {"one\r\n\r\nthree\r\n", {"one", "", "three"}},
      {"one\n\rtwo", {"one", "", "two"}},
      {"one\r\ntwo\x1athree\r\nfour\r\n", {"one", "two"}},
      {"\x1a" "one\r\n", {}},
      {"", {}},
  };
  for (const LinesCase& example : cases) {
    OpenedFile opened(example.bytes);
    EXPECT_EQ(readAllLines(opened.file), example.lines) << ::testing::PrintToString(example.bytes);
  }
}

TEST(TextFile, CountsLinesAndGivesEmptyTextsAfterTheEnd) {
  OpenedFile opened("a\r\nb\nc\rd");
  TextFile& file = opened.file;
  std::string line;
  for (long expected = 1; expected <= 4; ++expected) {
    EXPECT_EQ(file.lineNumber, expected);
    ASSERT_EQ(readTextLine(file, line), 0);
    ASSERT_EQ(skipLine(file), 0);
  }
  EXPECT_TRUE(file.atEnd);
  line = "stale";
  EXPECT_EQ(readTextLine(file, line), 0);
  EXPECT_EQ(line, "");
  EXPECT_EQ(skipLine(file), 0);
}

TEST(TextFile, CutsALongLineAt255AndSkipsTheRest) {
  OpenedFile opened(std::string(300, 'x') + "\r\nnext\r\n");
  std::vector<std::string> lines = readAllLines(opened.file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(255, 'x'));
  EXPECT_EQ(lines[1], "next");
}

TEST(TextFile, TheRestOfALongLineWaitsForTheSkip) {
  OpenedFile opened(std::string(255, 'x') + "rest\r\n");
  std::string line;
  ASSERT_EQ(readTextLine(opened.file, line), 0);
  ASSERT_EQ(readTextLine(opened.file, line), 0);
  EXPECT_EQ(line, "rest");
}

// A file of many blocks: lines of every length up to well past the cut,
// with letters of two and three bytes, every kind of line end and, in one
// file, a byte that makes it 8-bit. Each line reads as the shared line cut
// keeps it, lines split across blocks and cuts included, and the contents
// end at byte 26.
TEST(TextFile, LinesAcrossManyBlocksReadAsTheLineCutKeepsThem) {
  for (bool eightBit : {false, true}) {
    std::mt19937 random(eightBit ? 3 : 4);
    std::uniform_int_distribution<int> length(0, 400);
    std::uniform_int_distribution<int> pick(0, 9);
    const std::string_view letters[] = {"a", "b", "\xC3\xA9", "\xE4\xB8\xAD", "z"};
    const std::string_view ends[] = {"\r\n", "\n", "\r"};
    std::string bytes;
    std::vector<std::string> lines;
    while (bytes.size() < 300 * 1024) {
      std::string line;
      for (int k = length(random); k > 0; --k) line += letters[pick(random) % 5];
      if (lines.size() % 37 == 0) line = std::string(255 + lines.size() % 2, 'a');
      if (eightBit && lines.size() == 700) line += "\xFF";
      lines.push_back(line);
      bytes += line;
      bytes += ends[pick(random) % 3];
    }
    bytes += "\x1A" "after the end\r\n";
    const TextEncoding encoding = eightBit ? TextEncoding::eightBit : TextEncoding::utf8;
    OpenedFile opened(bytes);
    ASSERT_EQ(opened.file.encoding, encoding);
    const std::vector<std::string> read = readAllLines(opened.file, 100000);
    ASSERT_EQ(read.size(), lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
      ASSERT_EQ(read[k], lines[k].substr(0, keptLineLength(lines[k], encoding))) << "line " << k + 1;
    }
    EXPECT_EQ(opened.file.lineNumber, static_cast<long>(lines.size()) + 1);
  }
}

TEST(TextFile, DecidesTheEncodingFromTheContents) {
  struct EncodingCase {
    std::string bytes;
    TextEncoding encoding;
    std::string firstLine;
  };
  const std::string bom = "\xEF\xBB\xBF";
  const EncodingCase cases[] = {
      {"plain ascii\r\n", TextEncoding::utf8, "plain ascii"},
      {bom + "title\r\n", TextEncoding::utf8, "title"},
      {"caf\xC3\xA9\r\n", TextEncoding::utf8, "caf\xC3\xA9"},
      {"caf\xE9\r\n", TextEncoding::eightBit, "caf\xE9"},
      // In an 8-bit file the mark's bytes are letters like any others.
      {bom + "b\xFF\r\n", TextEncoding::eightBit, bom + "b\xFF"},
      {"cut \xC3", TextEncoding::eightBit, "cut \xC3"},
      // Only the contents count: what lies behind byte 26 is never read.
      {"ok\x1a\xFF\xFE", TextEncoding::utf8, "ok"},
      // Large files are scanned block by block; characters and faults
      // beyond the first block count.
      {std::string(65535, 'a') + "\xC3\xA9\r\n", TextEncoding::utf8, std::string(255, 'a')},
      {std::string(200000, 'a') + "\xFF", TextEncoding::eightBit, std::string(255, 'a')},
  };
  for (const EncodingCase& example : cases) {
    OpenedFile opened(example.bytes);
    std::string line;
    EXPECT_EQ(opened.file.encoding, example.encoding) << ::testing::PrintToString(example.firstLine);
    EXPECT_EQ(readTextLine(opened.file, line), 0);
    EXPECT_EQ(line, example.firstLine);
  }
}

TEST(TextFile, NeverCutsAUtf8LineInsideALetter) {
  const std::string eAcute = "\xC3\xA9";
  const std::string combiningTilde = "\xCC\x83";
  struct CutCase {
    std::string line;
    std::string kept;
  };
  const CutCase cases[] = {
      {std::string(254, 'a') + eAcute + "z", std::string(254, 'a')},
      {std::string(253, 'a') + eAcute + "z", std::string(253, 'a') + eAcute},
      {std::string(253, 'a') + eAcute, std::string(253, 'a') + eAcute},
      // A vowel and its combining tilde are one letter, cut as one.
      {std::string(252, 'a') + "e" + combiningTilde + "z",
       std::string(252, 'a') + "e" + combiningTilde},
      {std::string(254, 'a') + "e" + combiningTilde, std::string(254, 'a')},
      {std::string(253, 'a') + "e" + combiningTilde, std::string(253, 'a')},
  };
  for (const CutCase& example : cases) {
    OpenedFile opened(example.line + "\r\nnext\r\n");
    ASSERT_EQ(opened.file.encoding, TextEncoding::utf8);
    std::vector<std::string> lines = readAllLines(opened.file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), example.kept.size());
    EXPECT_EQ(lines[0], example.kept);
    EXPECT_EQ(lines[1], "next");
  }
}

TEST(TextFile, KeepsWhatFitsOfALetterLongerThanALine) {
  std::string letter = "e";
  for (int mark = 0; mark < 200; ++mark) letter += "\xCC\x83";
  OpenedFile opened(letter + "\r\n");
  std::string line;
  ASSERT_EQ(readTextLine(opened.file, line), 0);
  EXPECT_EQ(line.size(), 255u);
  EXPECT_TRUE(isValidUtf8(line));
}

struct NumberCase {
  std::string bytes;
  std::int64_t value;
  int error;
  long lineOfNumber;
  std::string restOfLine;  // what the next line read gives
};

TEST(TextFile, ReadsWholeNumbers) {
  const NumberCase cases[] = {
      {"12\r\nnext", 12, 0, 1, ""},
      {"+12 words\r\n", 12, 0, 1, " words"},
      {"-7\tx\r\n", -7, 0, 1, "\tx"},
      {"$1F\r\n", 31, 0, 1, ""},
      {"$ff", 255, 0, 1, ""},
      {"\r\n  \r\n\n  42\r\n", 42, 0, 4, ""},
      {"\t5\x1a" "9", 5, 0, 1, ""},
      {"word\r\n", 0, 106, 1, ""},
      {"12a\r\n", 0, 106, 1, ""},
      {"12,\r\n", 0, 106, 1, ""},
      {"-\r\n", 0, 106, 1, ""},
      {"$\r\n", 0, 106, 1, ""},
      {"1.5\r\n", 0, 106, 1, ""},
      {"", 0, 0, 1, ""},
      {"  \r\n\r\n", 0, 0, 3, ""},
      {"\x1a" "7\r\n", 0, 0, 1, ""},
  };
  for (const NumberCase& example : cases) {
    OpenedFile opened(example.bytes);
    std::int64_t value = -99;
    EXPECT_EQ(readFileNumber(opened.file, value), example.error)
        << ::testing::PrintToString(example.bytes);
    EXPECT_EQ(value, example.value) << ::testing::PrintToString(example.bytes);
    EXPECT_EQ(opened.file.lineNumber, example.lineOfNumber)
        << ::testing::PrintToString(example.bytes);
    std::string rest;
    EXPECT_EQ(readTextLine(opened.file, rest), 0);
    EXPECT_EQ(rest, example.restOfLine) << ::testing::PrintToString(example.bytes);
  }
}

TEST(TextFile, OnlyTheFirst32CharactersOfANumberCount) {
  OpenedFile opened(std::string(31, '0') + "7" + "junk behind\r\nnext");
  std::int64_t value = 0;
  EXPECT_EQ(readFileNumber(opened.file, value), 0);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(skipLine(opened.file), 0);
  std::string line;
  EXPECT_EQ(readTextLine(opened.file, line), 0);
  EXPECT_EQ(line, "next");
}

TEST(TextFile, ReportsWhyAFileDoesNotOpen) {
  TempDirectory directory;
  std::string existing = directory.write("words.txt", "x\r\n");
  const std::string base = directory.path.string();
  struct OpenCase {
    std::string name;
    int error;
  };
  const OpenCase cases[] = {
      {base + "/missing.txt", 2},
      {base, 2},
      {"", 2},
      {std::string("words\0.txt", 10), 2},
      {base + "/no-such-directory/words.txt", 3},
      {existing + "/words.txt", 3},
      {base + "/" + std::string(5000, 'n'), 3},
  };
  for (const OpenCase& example : cases) {
    TextFile file;
    EXPECT_EQ(openTextFile(file, example.name), example.error) << example.name.substr(0, 80);
    EXPECT_EQ(file.handle, nullptr);
  }
}

TEST(TextFile, AFileWithoutReadPermissionIsAccessDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempDirectory directory;
  std::string name = directory.write("secret.txt", "x\r\n");
  ASSERT_EQ(chmod(name.c_str(), 0), 0);
  TextFile file;
  EXPECT_EQ(openTextFile(file, name), 5);
}

TEST(TextFile, AClosedFileIsNotOpen) {
  OpenedFile opened("x\r\n");
  TextFile& file = opened.file;
  EXPECT_EQ(closeTextFile(file), 0);
  std::string line;
  std::int64_t value = 0;
  EXPECT_EQ(readTextLine(file, line), 103);
  EXPECT_EQ(skipLine(file), 103);
  EXPECT_EQ(readFileNumber(file, value), 103);
  EXPECT_EQ(closeTextFile(file), 103);
}

}  // namespace
}  // namespace varlune
