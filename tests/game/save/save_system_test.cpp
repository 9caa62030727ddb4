// The save system: first run, file and backup, formats, typed values,
// direct-writable files, pause and resume, deletion.
#include "game/save/save_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/key_value_store.h"
#include "engine/serial/base64.h"
#include "engine/serial/file_bytes.h"
#include "engine/serial/serializer.h"
#include "engine/world/time.h"
#include "game/device/app_system.h"
#include "tests/game/core/test_systems.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {

using ::testing::ElementsAre;

/// A direct-writable object holding raw bytes.
class BlobSaveable : public IDirectWritable {
 public:
  // The empty object is a valid start: tests hand TryGetDirectWritable a null pointer and get back
  // an object that SetWritable can fill.
  BlobSaveable() = default;
  explicit BlobSaveable(std::vector<uint8_t> content) : bytes(std::move(content)) {}
  std::vector<uint8_t> GetByteArray() const override { return bytes; }
  // Copies the bytes out of the span, so the object does not depend on the caller's buffer
  // afterwards.
  void SetWritable(std::span<const uint8_t> data) override { bytes.assign(data.begin(), data.end()); }
  std::vector<uint8_t> bytes;
};

// Fixture for tests that play several sessions in one body. Restart() begins the next session, so
// systems are fetched again after it and pointers from before it are not used.
class SaveSystemTest : public SystemTest {
 protected:
  // The app system starts the save system, so each test chooses when the app
  // system comes (UseFormat); where a test starts a system first, the app
  // system that the save system then asks for has no settings.
  SaveSystemTest() : SystemTest(/*withAppSystem=*/false) {}
  korvo::testing::ExpectedErrors noSettings{{"AppSystem has no AppSettings asset"}};

  /// Sets the save format of the app settings; the app system is placed first
  /// (as a scene does) so that even the first read uses the format.
  void UseFormat(SaveFormat format) {
    // FindSystem only looks and returns null when there is no app system, so asking here does not
    // start one.
    if (AppSystem* app = Korvo::FindSystem<AppSystem>()) {
      // The app system names its format once, when it starts.
      app->appSettings->SetSaveFormat(format);
      SaveSystem::SetDataFormat(format);
      return;
    }
    // The format must be in the settings before the app system is placed, because it names its
    // format only once, at its start.
    auto settings = std::make_shared<AppSettings>();
    settings->SetSaveFormat(format);
    korvo::testing::PlaceAppSystem(settings);
  }
  // The first call in a session may start the save system and with it the first read. A test that
  // prepares a file or a backup must do so before calling this or fetching a savable system.
  SaveSystem& Save() { return *Korvo::GetSystem<SaveSystem>(); }
  // Goes through the application's pause notification rather than calling the save system, so the
  // tests also cover that a pause collects the savables' fields and writes both copies.
  void Pause() { game->world.App().SetPaused(true); }
  void Resume() { game->world.App().SetPaused(false); }
  // The result of the read is dropped, so a failed read shows only in what the caller checks on
  // the bytes, usually that Deserialize reports ok.
  std::vector<uint8_t> FileBytes() const {
    std::vector<uint8_t> bytes;
    std::string error;
    ReadFileBytes(SaveFile(), bytes, error);
    return bytes;
  }
  // Binary mode keeps line ends and zero bytes as given. The temporary stream closes at the end of
  // the statement, so the whole text is in the file before the next step reads it.
  void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
  }
};

// A first run has neither file nor backup, so nothing is loaded and PostLoad must stay out of the
// journal. The session still holds the defaults in memory until the first pause.
TEST_F(SaveSystemTest, FirstRunKeepsDefaultsSkipsPostLoadAndFirstPauseWritesEveryKey) {
  CounterSystem* counter = Korvo::GetSystem<CounterSystem>();
  EXPECT_TRUE(log.Contains(LogType::Info, "First run..."));
  EXPECT_TRUE(Save().IsFirstRun());
  EXPECT_FALSE(std::count(Journal().begin(), Journal().end(), "CounterSystem:PostLoad"));
  EXPECT_FALSE(SaveSystem::HasSave()) << "defaults reach the disk only with the first save";
  counter->count = 11;
  Pause();
  ASSERT_TRUE(SaveSystem::HasSave());
  ASSERT_TRUE(SaveSystem::HasBackup());

  // Parses the bytes without the save system, so the check sees what is on disk and not what the
  // session holds in memory.
  const SerialReadResult file = Deserialize(FileBytes(), SerialFormat::Json);
  ASSERT_TRUE(file.ok) << file.error;
  for (const char* key : {"Korvo.Test.Count", "Korvo.Test.Enabled", "Korvo.Test.Amount", "Korvo.Test.Label",
                          "Korvo.Test.Scores", "Korvo.Test.History"})
    EXPECT_TRUE(file.values.contains(key)) << key;
  EXPECT_FALSE(file.values.contains("Korvo.Test.Optional")) << "a missing value is not stored";
  EXPECT_EQ(file.values.at("Korvo.Test.Count"), SerialValue::Int(11));
  // The backup is Base64 of exactly the file's bytes.
  EXPECT_EQ(KeyValueStore::Current().GetString(SaveSystem::SavePrefsBackupKey()), Base64Encode(FileBytes()));
}

TEST_F(SaveSystemTest, EveryKindOfValueReadsBackWithItsTypeAfterARestart) {
  for (SaveFormat format : {SaveFormat::JSON, SaveFormat::Binary}) {
    SCOPED_TRACE(format == SaveFormat::JSON ? "JSON" : "Binary");
    // The second pass must not find the JSON data of the first. File and store are cleared after
    // the restart and before UseFormat, which starts the systems and so the read; the flush
    // carries the deletion to the store's own file.
    Restart();
    std::filesystem::remove(SaveFile());
    KeyValueStore::Current().DeleteAll();
    KeyValueStore::Current().Flush();
    UseFormat(format);
    CounterSystem* counter = Korvo::GetSystem<CounterSystem>();
    counter->count = -7;
    counter->enabled = true;
    // Far below the smallest float, so a detour through float would give 0 and fail the exact
    // comparison after the restart.
    counter->amount = 1e-300;
    // Holds a non-ASCII letter and quotes, which the JSON form has to escape or pass through
    // unchanged.
    counter->label = "naïve \"quoted\"";
    counter->scores = {12.5, 40.0};
    counter->history = {"korvo.game.MainMenuState", "korvo.game.GamePlayState"};
    counter->optionalCount = 3;
    Pause();

    Restart();
    // Must come before the counter is fetched: a new session starts with JSON and would read the
    // binary file in the wrong format.
    UseFormat(format);
    CounterSystem* loaded = Korvo::GetSystem<CounterSystem>();
    EXPECT_EQ(loaded->count, -7);
    EXPECT_TRUE(loaded->enabled);
    EXPECT_EQ(loaded->amount, 1e-300);
    EXPECT_EQ(loaded->label, "naïve \"quoted\"");
    EXPECT_EQ(loaded->scores, (TestScores{12.5, 40.0}));
    EXPECT_THAT(loaded->history, ElementsAre("korvo.game.MainMenuState", "korvo.game.GamePlayState"));
    EXPECT_EQ(loaded->optionalCount, 3);
    // Falling back to the backup logs a warning, so a count of 0 also shows that the values came
    // from the file itself.
    EXPECT_EQ(log.Count(LogType::Warning), 0);
  }
}

TEST_F(SaveSystemTest, CorruptFileWithGoodBackupReadsTheBackup) {
  Korvo::GetSystem<CounterSystem>()->count = 21;
  Pause();
  Restart();
  // Written after the restart and before the first fetch, since that fetch triggers the read. The
  // backup from the pause is untouched and still holds 21.
  WriteFile(SaveFile(), "{\"Korvo.Test.Count\": {\"type\": \"int\", \"val");  // torn
  EXPECT_EQ(Korvo::GetSystem<CounterSystem>()->count, 21);
  EXPECT_TRUE(log.Contains(LogType::Warning, "Reading error: "));
  EXPECT_TRUE(log.Contains(LogType::Warning, "backup"));
  // A session restored from the backup alone counts as a continued one.
  EXPECT_FALSE(Save().IsFirstRun());
}

TEST_F(SaveSystemTest, UndecodableFileAndBackupMeanFirstRunWithoutCrashing) {
  struct Case {
    const char* name;
    std::string file;
    std::string backup;
  };
  // The first text contains a zero byte, so its length is given: 4 escaped bytes and the 7 letters
  // of "garbage" make 11. The second file parses but has no entries, which counts as no save, and
  // its backup is proper Base64 around bytes that are no dictionary. The third fails on a type tag
  // the reader does not know.
  const Case cases[] = {
      {"random bytes and non-Base64 backup", std::string("\x8f\x00\xff\x13garbage", 11), "***not base64***"},
      {"empty dictionary and Base64 of garbage", "{}", Base64Encode(std::vector<uint8_t>{1, 2, 3, 4, 5})},
      {"wrong value type tag and empty backup", R"({"Korvo.Test.Count":{"type":"long","value":1}})", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Restart();
    WriteFile(SaveFile(), test.file);
    // Sets the backup in the running store; the counter fetched next starts the read that meets
    // both bad copies.
    KeyValueStore::Current().SetString(SaveSystem::SavePrefsBackupKey(), test.backup);
    // 5 is the counter's default, so nothing from either copy reached the field.
    EXPECT_EQ(Korvo::GetSystem<CounterSystem>()->count, 5);
    EXPECT_TRUE(Save().IsFirstRun());
    EXPECT_TRUE(log.Contains(LogType::Info, "First run..."));
  }
}

// Types are compared strictly, and a mismatch costs only the entry concerned: the label between
// the two bad entries still loads. For records the stored name has to match as well.
TEST_F(SaveSystemTest, StoredValueOfAnotherTypeIsSkippedWithAWarning) {
  WriteFile(SaveFile(), R"({
    "Korvo.Test.Count": {"type": "double", "value": 4.0},
    "Korvo.Test.Label": {"type": "string", "value": "kept"},
    "Korvo.Test.Scores": {"type": "record", "name": "OtherRecord", "value": {}}
  })");
  CounterSystem* counter = Korvo::GetSystem<CounterSystem>();
  EXPECT_EQ(counter->count, 5) << "never converted: the field keeps its default";
  EXPECT_EQ(counter->label, "kept");
  EXPECT_TRUE(
      log.Contains(LogType::Warning, "'Korvo.Test.Count' of korvo.game.testing.CounterSystem is skipped"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "'OtherRecord' record"));
  // A direct Get is as strict as loading a field: the stored 4.0 is not turned into 4, and the
  // caller's 8 comes back rather than the field's default 5.
  EXPECT_EQ(Save().Get<int32_t>("Korvo.Test.Count", 8), 8);
  EXPECT_TRUE(log.Contains(LogType::Warning, "Returning default value for requested type."));
}

// The backup holds the same bytes as the file in Base64, so it shares the file's format and cannot
// help after a change of format. Both reads fail and the session starts as a first run.
TEST_F(SaveSystemTest, FileOfOneFormatIsUnreadableInTheOtherAndSoIsTheBackup) {
  UseFormat(SaveFormat::Binary);
  Korvo::GetSystem<CounterSystem>()->count = 30;
  Pause();
  Restart();
  UseFormat(SaveFormat::JSON);
  EXPECT_EQ(Korvo::GetSystem<CounterSystem>()->count, 5);
  EXPECT_TRUE(log.Contains(LogType::Warning, "Reading error: "));
  EXPECT_TRUE(log.Contains(LogType::Warning, "Backup reading error: "));
  EXPECT_TRUE(Save().IsFirstRun());
}

TEST_F(SaveSystemTest, TheNamedFormatHoldsFromTheFirstReadAndNoAppSystemIsMadeForIt) {
  // The setting is static, so it can be made while no save system exists, and the one started by
  // the next line picks it up.
  SaveSystem::SetDataFormat(SaveFormat::Binary);  // before any save system exists
  Korvo::GetSystem<CounterSystem>()->count = 30;
  EXPECT_EQ(Save().DataFormat(), SaveFormat::Binary);
  Pause();
  EXPECT_TRUE(Deserialize(FileBytes(), SerialFormat::Binary).ok);
  EXPECT_EQ(Korvo::FindSystem<AppSystem>(), nullptr) << "the save system never asks the app system";

  Restart();
  EXPECT_EQ(Save().DataFormat(), SaveFormat::JSON) << "each world starts with the default";
}

// Entries that no class asks for are carried along in memory and written back, so data of a
// removed field survives a load and save. Here 99 has no owner and must still be in the file after
// the pause.
TEST_F(SaveSystemTest, UnclaimedKeysStayAndNewFieldsGetTheirDefaultStored) {
  WriteFile(SaveFile(), R"({
    "Korvo.Old.Removed": {"type": "int", "value": 99},
    "Korvo.Test.Count": {"type": "int", "value": 12}
  })");
  DerivedCounter* derived = GameObject::Create("Derived")->AddComponent<DerivedCounter>();
  EXPECT_EQ(derived->count, 12) << "inherited entries are part of the class's table";
  EXPECT_EQ(derived->extra, 3);
  Pause();
  const SerialReadResult file = Deserialize(FileBytes(), SerialFormat::Json);
  ASSERT_TRUE(file.ok);
  EXPECT_EQ(file.values.at("Korvo.Old.Removed"), SerialValue::Int(99));
  EXPECT_EQ(file.values.at("Korvo.Test.Extra"), SerialValue::Int(3));
}

TEST_F(SaveSystemTest, SetAndGetRefuseEmptyKeysAndMissingValues) {
  SaveSystem& save = Save();
  save.Set<int32_t>("", 1);
  EXPECT_TRUE(log.Contains(LogType::Warning, "Key is null or empty"));
  EXPECT_EQ(save.Get<int32_t>("", 7), 7);
  EXPECT_TRUE(
      log.Contains(LogType::Warning, "Key is null or empty. Returning default value for requested type."));
  // Drops the warnings provoked above, so that the check for an empty log covers only the Get of
  // the absent key.
  log.Clear();
  EXPECT_EQ(save.Get<int32_t>("Korvo.Never.Stored", 3), 3);
  EXPECT_TRUE(log.Entries().empty()) << "an absent key returns the default silently";

  save.Set<int32_t>("Korvo.Test.Value", 1);
  // An empty optional neither overwrites nor erases: the stored 1 has to survive it.
  save.Set("Korvo.Test.Value", std::optional<int32_t>{});
  EXPECT_TRUE(log.Contains(LogType::Warning, "Value is null"));
  EXPECT_EQ(save.Get<int32_t>("Korvo.Test.Value", 0), 1) << "the earlier value stays";
  // A default only fills a key that has no value yet, so 2 does not replace 1.
  save.SetDefault<int32_t>("Korvo.Test.Value", 2);
  EXPECT_EQ(save.Get<int32_t>("Korvo.Test.Value", 0), 1);
  save.Set<double>("Korvo.Currency.Coin", 12.5);
  EXPECT_EQ(save.Get<double>("Korvo.Currency.Coin", 0), 12.5);
}

// An empty optional field is passed over when saving, so resetting it does not erase what was
// stored before: the 4 of the first pause is still in the file after the second and loads again.
TEST_F(SaveSystemTest, MissingFieldValueLeavesThePreviousStoredValue) {
  CounterSystem* counter = Korvo::GetSystem<CounterSystem>();
  counter->optionalCount = 4;
  Pause();
  counter->optionalCount.reset();
  Pause();
  Restart();
  EXPECT_EQ(Korvo::GetSystem<CounterSystem>()->optionalCount, 4);
}

// A null pointer has no object to name, so the type is given explicitly and the messages use it.
// Loading prints the name as it is, while both saving calls print it in capitals; the checks pin
// these spellings.
TEST_F(SaveSystemTest, NullTargetsAreRefusedWithTheirWarnings) {
  SaveSystem& save = Save();
  save.Load<CounterSystem>(nullptr);
  save.Save<CounterSystem>(nullptr);
  save.SaveDefaults<CounterSystem>(nullptr);
  EXPECT_TRUE(log.Contains(LogType::Warning, "Loading error: korvo.game.testing.CounterSystem is null."));
  EXPECT_TRUE(log.Contains(LogType::Warning, "Saving error: KORVO.GAME.TESTING.COUNTERSYSTEM is null."));
  EXPECT_TRUE(
      log.Contains(LogType::Warning, "Saving defaults error: KORVO.GAME.TESTING.COUNTERSYSTEM is null."));
}

TEST_F(SaveSystemTest, DirectWritableGoesToItsOwnFileNeverIntoTheSaveFile) {
  SaveSystem& save = Save();
  save.Set("Goal", std::make_shared<BlobSaveable>(std::vector<uint8_t>{9, 8, 7}));
  EXPECT_FALSE(save.SaveData().contains("Goal"));
  // Starts as null; the call has to create the object and give it the bytes set above, before
  // anything has been written to disk.
  std::shared_ptr<BlobSaveable> fromMemory;
  EXPECT_TRUE(save.TryGetDirectWritable("Goal", fromMemory));
  EXPECT_THAT(fromMemory->bytes, ElementsAre(9, 8, 7));
  Pause();
  const auto path = dataDir.path / "DirectPath" / "Goal.dat";
  ASSERT_TRUE(std::filesystem::exists(path));
  // The file is exactly the 3 bytes of the object, with no header or encoding around them.
  EXPECT_EQ(std::filesystem::file_size(path), 3u);
  EXPECT_FALSE(Deserialize(FileBytes(), SerialFormat::Json).values.contains("Goal"));

  Restart();
  std::shared_ptr<BlobSaveable> fromFile;
  EXPECT_TRUE(Save().TryGetDirectWritable("Goal", fromFile));
  EXPECT_THAT(fromFile->bytes, ElementsAre(9, 8, 7));
  std::shared_ptr<BlobSaveable> absent;
  EXPECT_FALSE(Save().TryGetDirectWritable("Other", absent));
  ASSERT_NE(absent, nullptr) << "the out value is a fresh object even when nothing is found";
}

// The key becomes a file name, so separators of either kind and parent steps are refused, both
// when setting and when getting.
TEST_F(SaveSystemTest, DirectWritableKeysThatLeaveTheDirectoryAreRefused) {
  SaveSystem& save = Save();
  for (const char* key : {"../escape", "a/b", "..", "dir\\file"}) {
    SCOPED_TRACE(key);
    log.Clear();
    save.Set(key, std::make_shared<BlobSaveable>(std::vector<uint8_t>{1}));
    EXPECT_TRUE(log.Contains(LogType::Warning, "is refused"));
    std::shared_ptr<BlobSaveable> value;
    EXPECT_FALSE(save.TryGetDirectWritable(key, value));
  }
  // A pause writes the pending direct files, so a refused key that had been kept in memory would
  // show up on disk here. The is_empty check below throws for a missing path, so it also needs the
  // directory to exist.
  Pause();
  EXPECT_FALSE(std::filesystem::exists(dataDir.path / "escape.dat"));
  EXPECT_TRUE(std::filesystem::is_empty(dataDir.path / "DirectPath"));
}

TEST_F(SaveSystemTest, FirstResumeDoesNotReadAndTheSecondReloadsEverySavable) {
  Korvo::GetSystem<CounterSystem>();
  Pause();
  Restart();  // not a first run: Load works
  CounterSystem* counter = Korvo::GetSystem<CounterSystem>();
  counter->count = 50;
  Pause();  // the file now holds 50
  // Changes the stored value behind the counter's back. Field 50 and file 70 now differ, so the
  // counter tells whether a resume has read the file.
  Save().Set<int32_t>("Korvo.Test.Count", 70);
  Save().Write();  // and now 70
  Resume();        // the first resume notification: nothing is read
  EXPECT_FALSE(Save().IsSessionFirstRead());
  EXPECT_EQ(counter->count, 50);

  Pause();
  // Has to follow the pause, which saves the field's 50 over the stored value; set earlier, the 80
  // would be lost.
  Save().Set<int32_t>("Korvo.Test.Count", 80);
  Save().Write();
  // Leaves only the entries of the coming reload, so the exact match below proves one PostLoad and
  // no more.
  Journal().clear();
  Resume();  // the second one reads the file and loads every savable
  EXPECT_EQ(counter->count, 80);
  EXPECT_THAT(Journal(), ElementsAre("CounterSystem:PostLoad"));
  EXPECT_TRUE(Save().IsHibritSaveRunning()) << "the period starts afresh";
}

TEST_F(SaveSystemTest, PeriodicSaveRunsEveryNinetySecondsOfScaledTime) {
  CounterSystem* counter = Korvo::GetSystem<CounterSystem>();
  EXPECT_TRUE(Save().IsHibritSaveRunning());
  counter->count = 33;
  // A quarter second is exact in binary, so the frames add up without rounding: 355 of them give
  // 88.75 s, just short of 90. The 40 frames at time scale 0 would pass 90 if real time counted.
  // The last 10 add 2.5 s and reach 91.25, so the save falls among them.
  game->world.SetFixedFrameTime(0.25);
  for (int frame = 0; frame < 355; ++frame) game->world.Frame(0.25);  // 88.75 s
  EXPECT_FALSE(SaveSystem::HasSave());
  Time::SetTimeScale(0.0f);
  for (int frame = 0; frame < 40; ++frame) game->world.Frame(0.25);
  EXPECT_FALSE(SaveSystem::HasSave()) << "no progress while the time scale is 0";
  Time::SetTimeScale(1.0f);
  for (int frame = 0; frame < 10; ++frame) game->world.Frame(0.25);
  ASSERT_TRUE(SaveSystem::HasSave());
  EXPECT_EQ(Deserialize(FileBytes(), SerialFormat::Json).values.at("Korvo.Test.Count"), SerialValue::Int(33));
  // The backup reached the key-value store's file too.
  KeyValueStore::Current().Reload();
  EXPECT_TRUE(SaveSystem::HasBackup());
}

TEST_F(SaveSystemTest, DeleteSaveKeepsTheBackupSoALaterReadRestoresTheData) {
  Korvo::GetSystem<CounterSystem>()->count = 44;
  Save().Set("Goal", std::make_shared<BlobSaveable>(std::vector<uint8_t>{1}));
  Pause();
  SaveSystem::DeleteSave();
  EXPECT_FALSE(SaveSystem::HasSave());
  EXPECT_FALSE(std::filesystem::exists(dataDir.path / "DirectPath"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "Save deleted successfully: " + SaveFile().string()));
  EXPECT_TRUE(SaveSystem::HasBackup());
  // With the file gone, the read falls back to the backup, which was written by the same pause and
  // holds 44.
  Save().Read();
  EXPECT_EQ(Save().Get<int32_t>("Korvo.Test.Count", 0), 44);

  SaveSystem::DeleteBackup();
  EXPECT_FALSE(SaveSystem::HasBackup());
  EXPECT_TRUE(log.Contains(LogType::Warning, SaveSystem::SavePrefsBackupKey()));
}

TEST_F(SaveSystemTest, DeleteSaveWithoutADirectFolderStillDeletesTheFile) {
  Korvo::GetSystem<CounterSystem>()->count = 45;
  Pause();
  ASSERT_TRUE(SaveSystem::HasSave());
  // Takes the folder away by hand, so that deleting a save meets a missing folder; this must not
  // be reported as an error or keep the file from being deleted.
  std::filesystem::remove_all(dataDir.path / "DirectPath");
  SaveSystem::DeleteSave();
  EXPECT_FALSE(SaveSystem::HasSave());
  EXPECT_FALSE(log.Contains("Deleting error"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "Save deleted successfully: " + SaveFile().string()));
}

// Deletion depends on the save file: without one, DeleteSave touches nothing else and logs no
// success.
TEST_F(SaveSystemTest, DeleteSaveWithoutAFileLeavesALeftoverDirectory) {
  std::filesystem::create_directories(dataDir.path / "DirectPath");
  SaveSystem::DeleteSave();
  EXPECT_TRUE(std::filesystem::exists(dataDir.path / "DirectPath"));
  EXPECT_FALSE(log.Contains("Save deleted successfully"));
}

TEST_F(SaveSystemTest, UnwritableDataDirectoryStillWritesTheBackupAndPlayGoesOn) {
  CounterSystem* counter = Korvo::GetSystem<CounterSystem>();
  counter->count = 8;
  // The save file's place is taken by a directory: the write must fail.
  std::filesystem::create_directories(SaveFile());
  // Collects the fields into the save data first; Write then stores that data and does not let the
  // failed file write stop the backup.
  Save().SaveAll();
  Save().Write();
  EXPECT_TRUE(log.Contains(LogType::Warning, "Writing error: "));
  const auto backup = Base64Decode(KeyValueStore::Current().GetString(SaveSystem::SavePrefsBackupKey()));
  ASSERT_TRUE(backup);
  const SerialReadResult read = Deserialize(*backup, SerialFormat::Json);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.values.at("Korvo.Test.Count"), SerialValue::Int(8));
}

}  // namespace
}  // namespace korvo::game::testing
