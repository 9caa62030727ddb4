// One game per data folder, and files that are not files.
#include "engine/platform/data_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "engine/serial/file_bytes.h"

namespace korvo {
namespace {

namespace fs = std::filesystem;

// Checks that a data folder has one lock holder at a time, and that a FIFO standing where a file
// belongs is refused instead of opened. Each test makes a Folder, which creates an empty directory
// named after the running test and removes it at the end. Locking, reading and writing all report
// the reason for a failure through the error string.
struct Folder {
  fs::path path =
      fs::path(::testing::TempDir()) /
      ("korvo_lock_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  Folder() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
};

TEST(DataFolderLockTest, ASecondHolderIsToldTheFolderIsInUseUntilTheFirstLetsGo) {
  Folder folder;
  std::string error;
  // Held by pointer so that reset() can let the lock go midway, while second lives on.
  auto first = std::make_unique<DataFolderLock>();
  ASSERT_TRUE(first->TryAcquire(folder.path, error)) << error;
  DataFolderLock second;
  EXPECT_FALSE(second.TryAcquire(folder.path, error));
  EXPECT_TRUE(second.InUse());
  EXPECT_NE(error.find("is in use by another running game"), std::string::npos) << error;
  // The callback answers true at counts 1 and 2 and false at 3, so Acquire gives up on the third
  // call.
  int waited = 0;
  EXPECT_FALSE(second.Acquire(
      folder.path, [&] { return ++waited < 3; }, error))
      << "gives up when told to";
  EXPECT_EQ(waited, 3);
  first.reset();
  // This callback refuses to wait at all, so success means the folder was free as soon as the
  // first holder went.
  EXPECT_TRUE(second.Acquire(
      folder.path, [] { return false; }, error))
      << error;
}

TEST(DataFolderLockTest, ALockFileThatIsNotARegularFileIsRefused) {
  Folder folder;
  ASSERT_EQ(::mkfifo((folder.path / DataFolderLock::kFileName).c_str(), 0644), 0);
  DataFolderLock lock;
  std::string error;
  EXPECT_FALSE(lock.TryAcquire(folder.path, error));
  // A wrong file type must not be mistaken for another running game.
  EXPECT_FALSE(lock.InUse());
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

// Each would hang for good if the FIFO were opened as a file.
TEST(RegularFileTest, FifosAreNeverOpenedToReadOrToWrite) {
  Folder folder;
  const fs::path fifo = folder.path / "Save.dat";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(ReadFileBytes(fifo, bytes, error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

  // The writer fills a temporary file beside the target first, so a FIFO under that name stops it
  // before the rename.
  ASSERT_EQ(::mkfifo((folder.path / "Save.dat.tmp").c_str(), 0644), 0);
  EXPECT_FALSE(WriteFileAtomically(fifo, std::vector<uint8_t>{1, 2}, error));
  EXPECT_NE(error.find("temporary"), std::string::npos) << error;
  fs::remove(folder.path / "Save.dat.tmp");
  EXPECT_TRUE(WriteFileAtomically(fifo, std::vector<uint8_t>{1, 2}, error)) << "the rename replaces the FIFO";
  EXPECT_TRUE(ReadFileBytes(fifo, bytes, error));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2}));
}

}  // namespace
}  // namespace korvo
