// The two stored copies: the newer generation wins whichever write failed,
// older copies still load, damaged ones are kept aside, and progress only
// goes back on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/platform/kept_aside.h"
#include "engine/platform/key_value_store.h"
#include "engine/serial/base64.h"
#include "engine/serial/file_bytes.h"
#include "game/save/save_system.h"
#include "tests/game/core/test_systems.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWon = "Korvo.Game.GamesWon";
constexpr const char* kHighest = "Korvo.Level.HighestLevelNumber";

class SaveGenerationTest : public SystemTest {
 protected:
  // The save system reads when a test first reaches it, so that its warnings
  // land in this test's log; a save system started without an app system says
  // so once.
  SaveGenerationTest() : SystemTest(/*withAppSystem=*/false) {}
  korvo::testing::ExpectedErrors noSettings{
      {"AppSystem has no AppSettings asset", "could not be written", "Writing error"}};
  SaveSystem& Save() { return *Korvo::GetSystem<SaveSystem>(); }
  /// What the game does at a pause: write the copies and flush the store.
  void SaveProgress(int32_t highest, int32_t won) {
    Save().Set(kHighest, highest);
    Save().Set(kWon, won);
    Save().Write();
    KeyValueStore::Current().Flush();
  }
  std::pair<int32_t, int32_t> ReadProgress() {
    return {Save().Get<int32_t>(kHighest, 0), Save().Get<int32_t>(kWon, 0)};
  }
  /// A directory in the place of a file's temporary makes every write of that file fail.
  void Block(const fs::path& file) { fs::create_directories(fs::path(file.string() + ".tmp")); }
  void Unblock(const fs::path& file) { fs::remove_all(fs::path(file.string() + ".tmp")); }
  fs::path StoreFile() const { return dataDir.path / KeyValueStore::kFileName; }
  std::vector<fs::path> KeptAside(const std::string& name) const {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dataDir.path))
      if (entry.path().filename().string().starts_with(name + ".damaged-")) kept.push_back(entry.path());
    return kept;
  }
};

// One run fails to write Save.dat (the backup holds the newer save), the next writes Save.dat but cannot
// flush the store: the third start must read the newest of the two, which only the copies can tell.
TEST_F(SaveGenerationTest, TheNewerCopyWinsAfterAFailedFileWriteAndThenAFailedStoreFlush) {
  SaveProgress(9, 8);
  Restart();
  Block(SaveFile());
  SaveProgress(10, 9);
  EXPECT_TRUE(log.Contains(LogType::Warning, "Writing error: "));

  Restart();
  Unblock(SaveFile());
  EXPECT_EQ(ReadProgress(), std::pair(10, 9)) << "the backup is newer than the file";
  Block(StoreFile());
  SaveProgress(11, 10);

  Restart();
  Unblock(StoreFile());
  EXPECT_EQ(ReadProgress(), std::pair(11, 10)) << "the file is newer than the stale backup";
  EXPECT_TRUE(log.Contains(LogType::Info, "older than Save.dat"));
}

TEST_F(SaveGenerationTest, ACopyWithoutGenerationStillLoadsAndLosesToASealedOne) {
  SerialDictionary legacy;
  legacy[kHighest] = SerialValue::Int(4);
  legacy[kWon] = SerialValue::Int(3);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(SaveFile(), Serialize(legacy, SerialFormat::Json), error));
  Restart();
  EXPECT_EQ(ReadProgress(), std::pair(4, 3));
  EXPECT_EQ(log.Count(LogType::Warning), 0);

  // A sealed backup beats an unsealed file, even one that claims more.
  SaveProgress(5, 4);
  legacy[kHighest] = SerialValue::Int(50);
  ASSERT_TRUE(WriteFileAtomically(SaveFile(), Serialize(legacy, SerialFormat::Json), error));
  Restart();
  EXPECT_EQ(ReadProgress(), std::pair(5, 4));
}

TEST_F(SaveGenerationTest, AWriteNeverLowersProgressUnlessTheResetIsDeliberate) {
  SaveProgress(12, 11);
  Restart();
  ASSERT_EQ(ReadProgress(), std::pair(12, 11));
  SaveProgress(3, 2);  // a fault that reset the systems
  EXPECT_TRUE(
      log.Contains(LogType::Warning, "Progress kept: 'Korvo.Level.HighestLevelNumber' would go back"));
  Restart();
  EXPECT_EQ(ReadProgress(), std::pair(12, 11));

  Save().AcceptLowerProgress();  // as a chosen start level does
  SaveProgress(3, 11);
  Restart();
  EXPECT_EQ(ReadProgress(), std::pair(3, 11));
}

TEST_F(SaveGenerationTest, DamagedCopiesAreKeptAsideOnceAndBounded) {
  SaveProgress(7, 6);
  std::vector<uint8_t> intactFile;
  std::string error;
  ASSERT_TRUE(ReadFileBytes(SaveFile(), intactFile, error));
  const std::vector<uint8_t> damaged = {'{', '"', 'x'};
  for (int run = 0; run < kKeptAsideCopies + 3; ++run) {
    Restart();
    std::vector<uint8_t> bytes = damaged;
    bytes.push_back(static_cast<uint8_t>('a' + run));  // a different damage every run
    ASSERT_TRUE(WriteFileAtomically(SaveFile(), bytes, error));
    EXPECT_EQ(ReadProgress(), std::pair(7, 6)) << "the backup is read";
    EXPECT_TRUE(log.Contains(LogType::Warning, "Reading error: Save.dat is refused"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "kept as"));
    Save().Read();  // a resume reads the same damage again: not kept twice
  }
  const std::vector<fs::path> kept = KeptAside("Save.dat");
  EXPECT_EQ(kept.size(), static_cast<size_t>(kKeptAsideCopies));
  std::vector<uint8_t> newest;
  ASSERT_TRUE(ReadFileBytes(*std::max_element(kept.begin(), kept.end()), newest, error));
  EXPECT_EQ(newest.back(), 'a' + kKeptAsideCopies + 2);

  // A damaged backup is kept too, and the intact file wins.
  ASSERT_TRUE(WriteFileAtomically(SaveFile(), intactFile, error));
  Restart();
  KeyValueStore::Current().SetString(SaveSystem::SavePrefsBackupKey(), "%%%");
  EXPECT_EQ(ReadProgress(), std::pair(7, 6));
  EXPECT_TRUE(log.Contains(LogType::Warning, "Backup reading error"));
  EXPECT_EQ(KeptAside(SaveSystem::SavePrefsBackupKey()).size(), 1u);
}

}  // namespace
}  // namespace korvo::game::testing
