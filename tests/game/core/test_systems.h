#pragma once
// Small systems and a fixture shared by the registry and save system tests:
// a world with its own data directory and a registry host, and systems that
// write every hook they run into the world's journal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/serial/serial_traits.h"
#include "engine/world/application.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "game/core/base_system.h"
#include "game/core/korvo.h"
#include "game/save/save_system.h"
#include "tests/support/app_settings.h"

namespace korvo::game::testing {

/// Hook names in the order they ran, per world.
class TestJournal : public WorldModule {
 public:
  using WorldModule::WorldModule;
  std::vector<std::string> entries;
};

inline void Note(const std::string& entry) {
  World::Current().Module<TestJournal>().entries.push_back(entry);
}
inline std::vector<std::string>& Journal() { return World::Current().Module<TestJournal>().entries; }

/// The score record's shape, registered as a record type.
struct TestScores {
  double FinalScore = 0;
  double BestScore = 0;
  static constexpr std::string_view kSerialName = "SavedScores";
  static constexpr auto SerialFields() {
    return std::tuple{SerialMember{"FinalScore", &TestScores::FinalScore},
                      SerialMember{"BestScore", &TestScores::BestScore}};
  }
  bool operator==(const TestScores&) const = default;
};

/// A system with one field of every kind the save data holds.
class CounterSystem : public BaseSystem<CounterSystem> {
 public:
  int32_t count = 1;
  bool enabled = false;
  double amount = 0.5;
  std::string label = "constructed";
  TestScores scores;
  std::vector<std::string> history;
  std::optional<int32_t> optionalCount;
  int32_t defaultsCount = 5;  // what SetDefaults puts into count

  void SetDefaults() override {
    Note("CounterSystem:SetDefaults");
    count = defaultsCount;
  }
  void PostLoad() override { Note("CounterSystem:PostLoad"); }
  void Initialize() override { Note("CounterSystem:Initialize"); }
  void DeInitialize() override { Note("CounterSystem:DeInitialize"); }
  void PreSave() override { Note("CounterSystem:PreSave"); }

  const SavedFieldTable& SavedFields() const override {
    static const SavedFieldTable table = InheritSavedFields(
        BaseSystem::SavedFields(), {SavedAs("Korvo.Test.Count", &CounterSystem::count),
                                    SavedAs("Korvo.Test.Enabled", &CounterSystem::enabled),
                                    SavedAs("Korvo.Test.Amount", &CounterSystem::amount),
                                    SavedAs("Korvo.Test.Label", &CounterSystem::label),
                                    SavedAs("Korvo.Test.Scores", &CounterSystem::scores),
                                    SavedAs("Korvo.Test.History", &CounterSystem::history),
                                    SavedAs("Korvo.Test.Optional", &CounterSystem::optionalCount)});
    return table;
  }
};

/// Inherits CounterSystem's table and adds one entry.
class DerivedCounter : public CounterSystem {
 public:
  int32_t extra = 3;
  const SavedFieldTable& SavedFields() const override {
    static const SavedFieldTable table = InheritSavedFields(
        CounterSystem::SavedFields(), {SavedAs("Korvo.Test.Extra", &DerivedCounter::extra)});
    return table;
  }
};

/// A system that asks for another one while it initialises.
class DependentSystem : public BaseSystem<DependentSystem> {
 public:
  void Initialize() override {
    Note("DependentSystem:Initialize begins");
    Korvo::GetSystem<CounterSystem>();
    Note("DependentSystem:Initialize ends");
  }
};

/// A fresh directory, removed with everything in it at the end.
struct TempDirectory {
  std::filesystem::path path;
  TempDirectory() {
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path = std::filesystem::temp_directory_path() /
           ("korvo_" + std::string(info ? info->name() : "test") + "_" + std::to_string(::getpid()) + "_" +
            std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

/// A world whose data directory is a fresh folder, with a registry host and,
/// as a first scene has it, an app system with its settings.
class GameWorld {
 public:
  explicit GameWorld(const std::filesystem::path& dataDir, bool withHost = true, bool withAppSystem = true) {
    world.SetFixedFrameTime(0.1);
    world.App().SetPersistentDataPath(dataDir.string());
    if (withHost) host = GameObject::Create("Korvo")->AddComponent<Korvo>();
    if (withHost && withAppSystem) korvo::testing::PlaceAppSystem();
  }
  World world;
  Korvo* host = nullptr;
};

class SystemTest : public ::testing::Test {
 protected:
  /// Fixtures that place the app system themselves (or test its absence) leave it out.
  explicit SystemTest(bool withAppSystem = true)
      : withAppSystem_(withAppSystem), game(std::in_place, dataDir.path, true, withAppSystem) {}

  TempDirectory dataDir;
  LogCapture log;

 private:
  bool withAppSystem_;

 protected:
  std::optional<GameWorld> game;

  /// Ends the current run (no pause, as when the process is killed) and starts a new one on the same data.
  void Restart(bool withHost = true) {
    game.reset();
    game.emplace(dataDir.path, withHost, withAppSystem_);
    log.Clear();
  }
  std::filesystem::path SaveFile() const { return dataDir.path / "Save.dat"; }
};

}  // namespace korvo::game::testing
