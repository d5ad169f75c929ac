/*
 * Checks that a file written with WriteFileAtomically is seen either as it was or as it was meant
 * to be, through replacement, leftover temporaries, failed writes and a killed writer. The tests
 * work on real files in a temporary folder and read them back with ReadTextFile or ReadWholeFile.
 * Counting the folder's entries shows whether a temporary was left beside the target.
 */
#include "platform/storage/atomic_file.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/support/temp_folder.h"

namespace orvik::platform {
namespace {

std::size_t CountEntries(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporary) {
  testing::TempFolder folder;
  // The nested folder does not exist yet; the write has to create it.
  auto path = folder / "nested/save.txt";
  ASSERT_TRUE(WriteFileAtomically(path, std::string_view("first")));
  ASSERT_TRUE(WriteFileAtomically(path, std::string_view("second, longer")));
  auto text = ReadTextFile(path);
  ASSERT_TRUE(text) << text.ErrorText();
  EXPECT_EQ(*text, "second, longer");
  EXPECT_EQ(CountEntries(path.parent_path()), 1u);
}

// A process of the same id that died mid-write left its temporaries behind: they block nothing.
TEST(AtomicFile, ATemporaryLeftByADeadProcessOfTheSameIdIsReplaced) {
  testing::TempFolder folder;
  auto path = folder / "save.txt";
  // Takes up a long run of numbers, so the test need not know which one the next write in this
  // process will use.
  for (int count = 0; count < 4096; ++count)
    std::ofstream(folder / ("save.txt.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(count)))
        << "half";
  ASSERT_TRUE(WriteFileAtomically(path, std::string_view("whole")));
  auto text = ReadTextFile(path);
  ASSERT_TRUE(text) << text.ErrorText();
  EXPECT_EQ(*text, "whole");
}

TEST(AtomicFile, PrivateModeHoldsFromTheStart) {
  testing::TempFolder folder;
  auto path = folder / "secret";
  ASSERT_TRUE(WriteFileAtomically(path, std::string_view("x"), 0600));
  struct stat info{};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(AtomicFile, FailuresNameTheFileAndKeepTheOldOne) {
  testing::TempFolder folder;
  auto blocker = folder / "blocker";
  ASSERT_TRUE(WriteFileAtomically(blocker, std::string_view("file, not folder")));
  // The parent in this path is a plain file, so no folder can be made there.
  Status status = WriteFileAtomically(blocker / "inside.txt", std::string_view("x"));
  ASSERT_FALSE(status);
  EXPECT_NE(status.ErrorText().find("blocker"), std::string::npos) << status.ErrorText();

  // A folder where the file should be: the rename fails, the folder stays, no temporary is left.
  auto taken = folder / "taken";
  // The child makes the folder non-empty, and a rename cannot put a file in a folder's place.
  std::filesystem::create_directories(taken / "child");
  EXPECT_FALSE(WriteFileAtomically(taken, std::string_view("x")));
  EXPECT_TRUE(std::filesystem::is_directory(taken));
  // The two are blocker and taken; a third would be a temporary that was not cleaned up.
  EXPECT_EQ(CountEntries(folder.Path()), 2u);

  auto missing = ReadWholeFile(folder / "missing.txt");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.ErrorText().find("missing.txt"), std::string::npos);
  // The second argument is a size limit: the file holds 16 bytes, so reading it with a limit of 3
  // fails instead of returning a part.
  EXPECT_FALSE(ReadWholeFile(blocker, 3));
}

// A writer killed at random moments, over and over: the file is always whole, old or new.
TEST(AtomicFile, AKillDuringAnyWriteLeavesTheOldFileOrTheNewOne) {
  testing::TempFolder folder;
  auto path = folder / "progress.dat";
  // The two contents differ in letter and in length, 3145728 against 2109497 bytes, so a cut or
  // mixed file matches neither.
  const std::string oldContent(3u << 20, 'a');
  const std::string newContent((2u << 20) + 12345, 'b');
  // The fixed seed repeats the same delays on each run, though where the kill lands in a write
  // still varies.
  std::mt19937 random(12345);
  for (int round = 0; round < 12; ++round) {
    ASSERT_TRUE(WriteFileAtomically(path, std::string_view(oldContent)));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child loops until it is killed and so never returns into the test runner.
    if (child == 0) {
      for (;;) {
        (void)WriteFileAtomically(path, std::string_view(newContent));
        (void)WriteFileAtomically(path, std::string_view(oldContent));
      }
    }
    // Waits between 2000 and 41999 microseconds, so that the kill falls at different points of the
    // writes.
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 40000));
    ::kill(child, SIGKILL);
    // The child is waited for before the file is read, so that no writer is still at work during
    // the check.
    int status = 0;
    ::waitpid(child, &status, 0);
    auto text = ReadTextFile(path);
    ASSERT_TRUE(text) << text.ErrorText();
    EXPECT_TRUE(*text == oldContent || *text == newContent)
        << "round " << round << ": " << text->size() << " bytes";
  }
}

}  // namespace
}  // namespace orvik::platform
