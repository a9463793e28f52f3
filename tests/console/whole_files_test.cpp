// The one writer of output files and the whole-file reader: where each kind
// of name leads (a new name, a file replaced with its mode, a link followed
// or refused by the protected-symlinks rule, a FIFO and a device written in
// place, a folder refused), a set written all or nothing, the run's own
// inputs refused, and FIFOs and devices refused as inputs without waiting.
#include "console/whole_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "console/whole_files_targets.h"
#include "support/temp_files.h"

namespace varlune {
namespace {

namespace fs = std::filesystem;
using testing::fileText;
using testing::TempDirectory;

// Lists the folder's direct entries, links and subfolders included, so a temporary file left
// behind shows up as an extra name. Directory iteration gives no fixed order, hence the sort
// before lists are compared.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Folds the result and the message into one string: empty for success, otherwise the error text. A
// test that expects "" therefore prints the reason when the write fails.
std::string written(const std::vector<OutputFile>& files,
                    const std::vector<std::string>& inputs = {}) {
  std::string err;
  return writeOutputFiles(files, inputs, &err) ? "" : err;
}

// Keeps the permission, set-id and sticky bits and drops the file type. stat follows links, so a
// link gives its target's mode; a path that cannot be read gives 0 from the zeroed struct.
mode_t modeOf(const fs::path& path) {
  struct stat status {};
  ::stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

TEST(WholeFiles, ANewNameAndItsMissingFoldersAreMadeWithNoTemporaryLeft) {
  TempDirectory scratch;
  // Both "new" and "new/deeper" are missing, so more than one level of folder has to be made.
  const fs::path file = scratch.path / "new" / "deeper" / "out.txt";
  EXPECT_EQ(written({{file.string(), "contents\n"}}), "");
  EXPECT_EQ(fileText(file), "contents\n");
  EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"out.txt"});
  // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
  // of 022 the new file must come out as 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(modeOf(file), 0666 & ~mask);
}

TEST(WholeFiles, AFileReplacedKeepsItsPermissions) {
  TempDirectory scratch;
  const std::string file = scratch.write("private.txt", "old\n");
  ::chmod(file.c_str(), 0600);
  EXPECT_EQ(written({{file, "new\n"}}), "");
  EXPECT_EQ(fileText(file), "new\n");
  // Under a usual mask of 022 a newly made file would get 0644, so 0600 shows that the mode was
  // carried over from the old file.
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(namesIn(scratch.path), std::vector<std::string>{"private.txt"});
}

TEST(WholeFiles, ALinkIsFollowedAndStaysALink) {
  TempDirectory scratch;
  const std::string target = scratch.write("target.txt", "old\n");
  fs::create_directories(scratch.path / "links");
  // A relative target counts from the link's own folder: links/../target.txt is target.txt in the
  // scratch folder, wherever the test is run from.
  fs::create_symlink("../target.txt", scratch.path / "links" / "link.txt");
  // Its target does not exist yet, so the write has to create nowhere.txt rather than put a file
  // in the link's place.
  fs::create_symlink(scratch.path / "nowhere.txt", scratch.path / "dangling.txt");
  EXPECT_EQ(written({{(scratch.path / "links" / "link.txt").string(), "through the link\n"},
                     {(scratch.path / "dangling.txt").string(), "made at its end\n"}}),
            "");
  EXPECT_TRUE(fs::is_symlink(scratch.path / "links" / "link.txt"));
  EXPECT_EQ(fileText(target), "through the link\n");
  EXPECT_TRUE(fs::is_symlink(scratch.path / "dangling.txt"));
  EXPECT_EQ(fileText(scratch.path / "nowhere.txt"), "made at its end\n");
  EXPECT_EQ(namesIn(scratch.path / "links"), std::vector<std::string>{"link.txt"});
}

// The stat structs are filled by hand, so the rule is tested without root or real links. Starting
// from the refused combination, each later case changes one condition that is enough to allow the
// link.
TEST(WholeFiles, TheProtectedSymlinksRule) {
  struct stat open {};
  open.st_mode = S_IFDIR | S_ISVTX | 0777;
  open.st_uid = 0;
  struct stat link {};
  link.st_mode = S_IFLNK | 0777;
  const uid_t me = ::geteuid();
  const uid_t stranger = me + 4242;
  link.st_uid = stranger;
  EXPECT_FALSE(linkMayBeFollowed(link, open)) << "a stranger's link in a sticky open folder";
  link.st_uid = me;
  EXPECT_TRUE(linkMayBeFollowed(link, open)) << "one's own link";
  link.st_uid = stranger;
  open.st_uid = stranger;
  EXPECT_TRUE(linkMayBeFollowed(link, open)) << "the folder's owner's link";
  // The folder goes back to another owner than the link's, so that ownership cannot be what allows
  // the next two cases.
  open.st_uid = 0;
  open.st_mode = S_IFDIR | 0777;
  EXPECT_TRUE(linkMayBeFollowed(link, open)) << "not sticky";
  // The sticky bit is back, but 0775 lacks the write bit for others that 0777 has.
  open.st_mode = S_IFDIR | S_ISVTX | 0775;
  EXPECT_TRUE(linkMayBeFollowed(link, open)) << "not world-writable";
}

// Needs the right to give a link away: as root (as CI runs), a link owned by
// nobody in a sticky world-writable folder, like one planted in /tmp.
TEST(WholeFiles, AStrangersLinkInAStickyFolderIsRefusedAndNothingWritten) {
  TempDirectory scratch;
  const std::string victim = scratch.write("victim.txt", "root's file\n");
  const fs::path sticky = scratch.path / "sticky";
  fs::create_directories(sticky);
  ::chmod(sticky.c_str(), 01777);
  const fs::path planted = sticky / "report.tsv";
  fs::create_symlink(victim, planted);
  // lchown changes the link itself, not the victim it points to. A run as user 65534 is skipped
  // too, since the link would then be its own and could be followed.
  if (::lchown(planted.c_str(), 65534, 65534) != 0 || ::geteuid() == 65534)
    GTEST_SKIP() << "cannot give the link to another user here (not root)";
  const std::string err = written({{planted.string(), "planted\n"}});
  EXPECT_NE(err.find("is a link in a sticky world-writable folder that belongs to neither you "
                     "nor the folder's owner"),
            std::string::npos)
      << err;
  // As root, file permissions would not have stopped the write, so unchanged contents show that
  // the link was refused.
  EXPECT_EQ(fileText(victim), "root's file\n");
  // A link in a folder on the way is held to the rule as well.
  const fs::path plantedFolder = sticky / "folder";
  // This link leads back to the scratch folder, so the path below ends in the real victim.txt. Its
  // last part is a plain file, which leaves the link in the middle as the reason to refuse.
  fs::create_symlink(scratch.path, plantedFolder);
  ASSERT_EQ(::lchown(plantedFolder.c_str(), 65534, 65534), 0);
  EXPECT_NE(written({{(plantedFolder / "victim.txt").string(), "planted\n"}}), "");
  EXPECT_EQ(fileText(victim), "root's file\n");
}

TEST(WholeFiles, AFifoAndADeviceAreWrittenInPlace) {
  TempDirectory scratch;
  const fs::path fifo = scratch.path / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string read;
  // Opening a FIFO for writing normally waits for a reader, so the reading runs in its own thread.
  // Its loop ends when read returns 0, once the writer has closed its end.
  std::thread reader([&] {
    const int descriptor = ::open(fifo.c_str(), O_RDONLY);
    char buffer[256];
    for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) > 0;)
      read.append(buffer, static_cast<std::size_t>(got));
    ::close(descriptor);
  });
  EXPECT_EQ(written({{fifo.string(), "down the pipe\n"}, {"/dev/null", "gone\n"}}), "");
  // The thread appends to the string without a lock, so it must be joined before the contents are
  // compared.
  reader.join();
  EXPECT_EQ(read, "down the pipe\n");
  // A temporary file renamed over the name would have left a regular file here.
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(namesIn(scratch.path), std::vector<std::string>{"pipe"});
}

TEST(WholeFiles, RefusalsLeaveEverythingAsItWas) {
  TempDirectory scratch;
  const std::string kept = scratch.write("kept.txt", "kept\n");
  const std::string input = scratch.write("input.txt", "input\n");
  fs::create_directories(scratch.path / "folder");
  fs::create_symlink(input, scratch.path / "to-input.txt");
  // A hard link has nothing to follow: comparing paths cannot show that it is the input, only the
  // identity of the file itself can.
  ASSERT_EQ(::link(input.c_str(), (scratch.path / "hard-input.txt").c_str()), 0);
  const std::string plain = scratch.write("plain", "a file\n");
  struct Case {
    std::string name;
    std::string holds;
  };
  // Each name is the second of a set whose first file is kept.txt. That is why naming kept.txt
  // again is refused as one file named twice, while the input is refused under its own name,
  // through a link and through a hard link.
  const std::vector<Case> cases = {
      {(scratch.path / "folder").string(), ": it is a folder"},
      {input, ": it is " + input + ", an input of this run; name another file"},
      {(scratch.path / "to-input.txt").string(), "an input of this run"},
      {(scratch.path / "hard-input.txt").string(), "an input of this run"},
      {kept, " and " + kept + ": they name one file"},
      {plain + "/under.txt", ": Not a directory"},
      {"", "an output file needs a name"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    // The first file of the set would be fine; the set goes whole or not at all.
    const std::string err = written({{kept, "replaced\n"}, {item.name, "x\n"}}, {input});
    EXPECT_NE(err.find(item.holds), std::string::npos) << err;
    // The message must stay on one line.
    EXPECT_EQ(err.find('\n'), std::string::npos);
    EXPECT_EQ(fileText(kept), "kept\n");
    EXPECT_EQ(fileText(input), "input\n");
  }
  // These are the six entries made above, so no refusal left a temporary file or a new folder.
  EXPECT_EQ(namesIn(scratch.path), (std::vector<std::string>{"folder", "hard-input.txt",
                                                             "input.txt", "kept.txt", "plain",
                                                             "to-input.txt"}));
}

TEST(WholeFiles, ASetThatFailsWhileWritingLeavesNoFileNorFolderOfIt) {
  TempDirectory scratch;
  const std::string kept = scratch.write("kept.txt", "kept\n");
  // /dev/full takes no byte: the set fails after its files and folders are made.
  const std::string err = written({{(scratch.path / "made" / "a.txt").string(), "a\n"},
                                   {kept, "replaced\n"},
                                   {"/dev/full", "b\n"}});
  EXPECT_EQ(err, "cannot write /dev/full: No space left on device");
  // Not only a.txt but also the folder "made", created for it, must be gone again.
  EXPECT_EQ(namesIn(scratch.path), std::vector<std::string>{"kept.txt"});
  EXPECT_EQ(fileText(kept), "kept\n");
}

TEST(WholeFiles, ALongNameStillHasARoomForItsTemporaryFile) {
  TempDirectory scratch;
  // The name has 254 bytes, and common file systems allow 255. A temporary name built by adding
  // more than one byte to it would be too long.
  const std::string name = std::string(250, 'a') + ".txt";
  EXPECT_EQ(written({{(scratch.path / name).string(), "long\n"}}), "");
  EXPECT_EQ(namesIn(scratch.path), std::vector<std::string>{name});
}

// Nothing opens the FIFO for writing, so a plain blocking open would hang this test instead of
// failing it.
TEST(WholeFiles, TheReaderRefusesAFifoWithoutWaitingAndAFolderOrADevice) {
  TempDirectory scratch;
  const fs::path fifo = scratch.path / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string name;
    std::string reason;
  };
  for (const Case& item : {Case{fifo.string(), ": it is a FIFO, not a file"},
                           Case{scratch.path.string(), ": it is a folder, not a file"},
                           Case{"/dev/null", ": it is a character device, not a file"},
                           Case{(scratch.path / "none").string(), "cannot open"}}) {
    std::string contents;
    std::string err;
    EXPECT_FALSE(readWholeFile(item.name, contents, &err));
    EXPECT_NE(err.find(item.reason), std::string::npos) << err;
  }
  std::string contents;
  std::string err;
  // The text has no line end, and the comparison below expects it back without one added.
  ASSERT_TRUE(readWholeFile(scratch.write("f.txt", "all of it"), contents, &err)) << err;
  EXPECT_EQ(contents, "all of it");
}

}  // namespace
}  // namespace varlune
