#include "console/textfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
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

  // Opens the file and, as a loader does, takes its bytes (here all of
  // them) before it reads them again in the encoding they show.
  explicit OpenedFile(const std::string& bytes) {
    EXPECT_EQ(openTextFile(file, directory.write("list.txt", bytes)), 0);
    while (!file.atEnd) EXPECT_EQ(skipLine(file), 0);
    EXPECT_EQ(readAgainAs(file, takenBytesAreUtf8(file) ? TextEncoding::utf8
                                                        : TextEncoding::eightBit),
              0);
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

TEST(TextFile, DecidesTheEncodingFromTheBytesTaken) {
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
      // Characters and faults far into a long line count.
      {std::string(65535, 'a') + "\xC3\xA9\r\n", TextEncoding::utf8, std::string(255, 'a')},
      {std::string(200000, 'a') + "\xFF", TextEncoding::eightBit, std::string(255, 'a')},
      // A letter after a lone CR is looked at by the line end and given
      // back; it is checked once.
      {"one\r\xC3\xA9\r\n", TextEncoding::utf8, "one"},
  };
  for (const EncodingCase& example : cases) {
    OpenedFile opened(example.bytes);
    std::string line;
    EXPECT_EQ(opened.file.encoding, example.encoding) << ::testing::PrintToString(example.firstLine);
    EXPECT_EQ(readTextLine(opened.file, line), 0);
    EXPECT_EQ(line, example.firstLine);
  }
}

// Only the bytes taken decide: a fault in a line not yet read does not
// count, and opening takes none, however large the file.
TEST(TextFile, BytesNotYetTakenDoNotCount) {
  TempDirectory directory;
  TextFile file;
  ASSERT_EQ(openTextFile(file, directory.write("list.txt", "caf\xC3\xA9\r\ncaf\xE9\r\n")), 0);
  EXPECT_EQ(std::ftell(file.handle), 0);
  EXPECT_TRUE(takenBytesAreUtf8(file));
  ASSERT_EQ(skipLine(file), 0);
  EXPECT_TRUE(takenBytesAreUtf8(file));
  ASSERT_EQ(skipLine(file), 0);
  EXPECT_FALSE(takenBytesAreUtf8(file));
  // Nor does the byte behind a CR that ends the last line taken.
  TextFile crOnly;
  ASSERT_EQ(openTextFile(crOnly, directory.write("cr.txt", "one\r\xFFtwo\r")), 0);
  ASSERT_EQ(skipLine(crOnly), 0);
  EXPECT_TRUE(takenBytesAreUtf8(crOnly));
  std::string second;
  ASSERT_EQ(readTextLine(crOnly, second), 0);
  EXPECT_EQ(second, "\xFFtwo");
  EXPECT_FALSE(takenBytesAreUtf8(crOnly));
  closeTextFile(crOnly);
  // Read again, the file starts afresh from line 1.
  ASSERT_EQ(readAgainAs(file, TextEncoding::eightBit), 0);
  EXPECT_EQ(file.lineNumber, 1);
  std::string line;
  ASSERT_EQ(readTextLine(file, line), 0);
  EXPECT_EQ(line, "caf\xC3\xA9");
  closeTextFile(file);
}

// Raised while a file without a line end is read, the cancel flag ends
// every kind of read within a few thousand bytes, in a file of any size.
TEST(TextFile, ARaisedCancelFlagGivesUpTheReadingAtOnce) {
  TempDirectory directory;
  const std::string huge = directory.write("huge.txt", "");
  std::filesystem::resize_file(huge, 50'000'000'000ULL);  // sparse: all bytes 0
  enum class Read { line, skip, number };
  for (Read read : {Read::line, Read::skip, Read::number}) {
    std::atomic<bool> raised{false};
    TextFile file;
    ASSERT_EQ(openTextFile(file, huge), 0);
    file.cancel.raised = &raised;
    std::string line;
    ASSERT_EQ(readTextLine(file, line), 0);  // not raised: a line as usual
    raised = true;
    std::int64_t value = 0;
    int error = 0;
    for (int reads = 0; reads < 100 && error == 0; ++reads) {
      error = read == Read::line   ? readTextLine(file, line)
              : read == Read::skip ? skipLine(file)
                                   : readFileNumber(file, value);
    }
    EXPECT_EQ(error, readCancelled) << static_cast<int>(read);
    EXPECT_TRUE(file.atEnd);
    EXPECT_LT(std::ftell(file.handle), 1'000'000);
    EXPECT_EQ(readAgainAs(file, TextEncoding::eightBit), readCancelled);
    closeTextFile(file);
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
