// Damaged copies of a real save: whatever happens to the file or the backup,
// the progress read back never goes below the intact copy's, and every
// copy that is not used says why.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/platform/key_value_store.h"
#include "engine/serial/base64.h"
#include "engine/serial/file_bytes.h"
#include "engine/serial/serializer.h"
#include "game/device/app_system.h"
#include "game/save/save_system.h"
#include "tests/game/core/test_systems.h"
#include "tests/support/expected_log.h"
#include "tests/support/game_save_data.h"

namespace korvo::game::testing {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr const char* kProgressKeys[] = {"Korvo.Level.HighestLevelNumber", "Korvo.Game.GamesWon",
                                         "Korvo.Game.GamesStarted", "Korvo.Game.GamesFailed"};

struct Progress {
  int values[std::size(kProgressKeys)] = {};
  bool operator==(const Progress&) const = default;
  bool LowerThan(const Progress& other) const {
    for (size_t i = 0; i < std::size(values); ++i)
      if (values[i] < other.values[i]) return true;
    return false;
  }
};

struct Figures {
  int tried = 0;
  int changed = 0;
  int lowered = 0;
  int silent = 0;
};

class SaveDamageTest : public SystemTest {
 protected:
  // The save system reads when a test first reaches it, so that its warnings
  // land in this test's log; a save system started without an app system says
  // so once.
  SaveDamageTest() : SystemTest(/*withAppSystem=*/false) {}
  korvo::testing::ExpectedErrors noSettings{
      {"AppSystem has no AppSettings asset", "could not be written", "Writing error"}};
  void UseFormat(SaveFormat format) {
    GameObject* object = GameObject::Create("AppSystem");
    object->SetActive(false);
    AppSystem* app = object->AddComponent<AppSystem>();
    app->appSettings = std::make_shared<AppSettings>();
    app->appSettings->SetSaveFormat(format);
    object->SetActive(true);
  }
  SaveSystem& Save() { return *Korvo::GetSystem<SaveSystem>(); }
  std::string BackupKey() const { return SaveSystem::SavePrefsBackupKey(); }

  Bytes ReadBytes(const std::filesystem::path& path) const {
    Bytes bytes;
    std::string error;
    ReadFileBytes(path, bytes, error);
    return bytes;
  }
  void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, bytes, error)) << error;
  }
  void WriteBackup(const std::string& text) {
    KeyValueStore::Current().SetString(BackupKey(), text);
    KeyValueStore::Current().Flush();
  }

  /// A save the game wrote itself: the game's save data, read and written back by a run.
  Bytes RealSave(SaveFormat format) {
    Restart();
    const Bytes legacy = Serialize(korvo::testing::GameSaveData(), ToSerialFormat(format));
    WriteBytes(SaveFile(), legacy);
    WriteBackup(Base64Encode(legacy));
    UseFormat(format);
    Save();
    game->world.App().SetPaused(true);
    Restart();
    return ReadBytes(SaveFile());
  }

  Progress ReadProgress(SaveFormat format) {
    UseFormat(format);
    SaveSystem& save = Save();
    Progress progress;
    for (size_t i = 0; i < std::size(kProgressKeys); ++i)
      progress.values[i] = save.Get<int32_t>(kProgressKeys[i], 0);
    return progress;
  }

  /// Starts on the two copies and reads the progress; when what was read is not the intact document, saves
  /// once (as the next pause would), and the copy written must not be lower either.
  void Try(SaveFormat format, const Bytes& file, const std::string& backup, const Progress& intact,
           Figures& figures, const std::string& what) {
    Restart();
    // Plain writes: thousands of tries need no crash safety, and the backup goes straight into the store.
    std::ofstream(SaveFile(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    KeyValueStore::Current().SetString(BackupKey(), backup);
    const Progress read = ReadProgress(format);
    const bool warned = log.Count(LogType::Warning) > 0;
    ++figures.tried;
    if (read != intact) ++figures.changed;
    if (read.LowerThan(intact)) ++figures.lowered;
    if (read != intact && !warned) ++figures.silent;
    if (read.LowerThan(intact) || (read != intact && !warned)) ADD_FAILURE() << what;
    // A copy that differs from the intact document in what it holds must be reported.
    const SerialReadResult parsed = Deserialize(file, ToSerialFormat(format));
    if ((!parsed.ok || parsed.values != intactValues_) && !warned)
      ADD_FAILURE() << what << ": the damaged file was not reported";
    if (Save().SaveData() == intactData_) return;  // the next save writes the intact data
    game->world.App().SetPaused(true);
    const auto written = Base64Decode(KeyValueStore::Current().GetString(BackupKey()));
    ASSERT_TRUE(written) << what;
    const SerialReadResult after = Deserialize(*written, ToSerialFormat(format));
    ASSERT_TRUE(after.ok) << what;
    for (size_t i = 0; i < std::size(kProgressKeys); ++i) {
      const auto it = after.values.find(kProgressKeys[i]);
      if (it == after.values.end() || !it->second.IsInt() || it->second.AsInt() < intact.values[i])
        ADD_FAILURE() << what << ": the next save lowered " << kProgressKeys[i];
    }
  }
  Bytes intact_;
  SerialDictionary intactValues_;  // the intact copy as parsed
  SerialDictionary intactData_;    // what the save system holds after reading it
};

struct Damage {
  const char* name;
  std::vector<Bytes> (*copies)(const Bytes& intact, SaveFormat format);
};

const Damage kDamages[] = {
    {"a flipped bit in every byte",
     [](const Bytes& bytes, SaveFormat) {
       std::vector<Bytes> copies;
       for (size_t i = 0; i < bytes.size(); ++i) {
         copies.push_back(bytes);
         copies.back()[i] ^= 0x01;
       }
       return copies;
     }},
    {"cut at every length",
     [](const Bytes& bytes, SaveFormat) {
       std::vector<Bytes> copies;
       for (size_t length = 0; length < bytes.size(); ++length)
         copies.emplace_back(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
       return copies;
     }},
    {"a progress key renamed, retyped or dropped",
     [](const Bytes& bytes, SaveFormat format) {
       std::vector<Bytes> copies;
       const SerialReadResult read = Deserialize(bytes, ToSerialFormat(format));
       for (const char* key : kProgressKeys) {
         SerialDictionary renamed = read.values, retyped = read.values, dropped = read.values;
         renamed.erase(key);
         renamed[std::string(key) + "X"] = read.values.at(key);
         retyped[key] = SerialValue::Double(read.values.at(key).AsInt());
         dropped.erase(key);
         for (const SerialDictionary* each : {&renamed, &retyped, &dropped})
           copies.push_back(Serialize(*each, ToSerialFormat(format)));
       }
       return copies;
     }},
    {"a file of one unrelated key",
     [](const Bytes&, SaveFormat format) {
       SerialDictionary other;
       other["Somebody.Else"] = SerialValue::Int(1);
       return std::vector<Bytes>{Serialize(other, ToSerialFormat(format))};
     }},
};

struct DamageCase {
  SaveFormat format;
  int damage;
  bool inBackup;  // the damaged copy is the backup (the file is intact), else the file
};

class SaveDamageCaseTest : public SaveDamageTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SaveDamageCaseTest, ADamagedCopyIsReportedAndNeverLowersTheProgressReadOrSaved) {
  const DamageCase& test = GetParam();
  const Damage& damage = kDamages[test.damage];
  intact_ = RealSave(test.format);
  ASSERT_FALSE(intact_.empty());
  const std::string intactBackup = Base64Encode(intact_);
  const Progress intact = ReadProgress(test.format);
  ASSERT_EQ(intact.values[0], 30);
  intactValues_ = Deserialize(intact_, ToSerialFormat(test.format)).values;
  intactData_ = Save().SaveData();
  Figures figures;
  for (const Bytes& copy : damage.copies(intact_, test.format)) {
    if (test.inBackup)
      Try(test.format, intact_, Base64Encode(copy), intact, figures, std::string(damage.name) + " (backup)");
    else
      Try(test.format, copy, intactBackup, intact, figures, damage.name);
  }
  std::printf("%s, %s, the %s damaged: %d tried, %d changed, %d lowered, %d silent\n",
              test.format == SaveFormat::JSON ? "JSON" : "binary", damage.name,
              test.inBackup ? "backup" : "file", figures.tried, figures.changed, figures.lowered,
              figures.silent);
  EXPECT_EQ(figures.lowered, 0);
  EXPECT_EQ(figures.silent, 0);
}

std::vector<DamageCase> AllDamageCases() {
  std::vector<DamageCase> cases;
  for (SaveFormat format : {SaveFormat::JSON, SaveFormat::Binary})
    for (int damage = 0; damage < static_cast<int>(std::size(kDamages)); ++damage)
      for (bool inBackup : {false, true}) cases.push_back({format, damage, inBackup});
  return cases;
}

std::string DamageCaseName(const ::testing::TestParamInfo<DamageCase>& each) {
  const char* names[] = {"BitFlips", "Cuts", "ProgressKeys", "UnrelatedKey"};
  return std::string(each.param.format == SaveFormat::JSON ? "Json" : "Binary") + names[each.param.damage] +
         (each.param.inBackup ? "InBackup" : "InFile");
}

INSTANTIATE_TEST_SUITE_P(Copies, SaveDamageCaseTest, ::testing::ValuesIn(AllDamageCases()), DamageCaseName);

}  // namespace
}  // namespace korvo::game::testing
