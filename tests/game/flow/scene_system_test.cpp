// Slot loads, scene events and the start-up loading bar.
#include "game/flow/scene_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/world/application.h"
#include "engine/world/game_object.h"
#include "engine/world/scene_manager.h"
#include "engine/world/world.h"
#include "game/core/events/events.h"
#include "game/flow/game_open_loading.h"
#include "tests/support/app_settings.h"
#include "tests/support/expected_log.h"

namespace korvo::game {
namespace {

using ::testing::ElementsAre;

// Checks how scenes are loaded into numbered slots, which events that sends, and how the start-up
// loading bar climbs and leaves. In the slot tests the fixture's Load asks the scene system for a
// scene and runs frames until the callback, while this journal turns the scene events into lines.
// The order of those lines then proves the order of loads and unloads. The bar test needs no scene
// system: it runs frames in a world of its own and sends the events by hand.
class SceneJournal : public Component {
 public:
  std::vector<std::string> entries;
  void OnEnabled() override {
    EventManager::RegisterHandler<SceneLoadedEvent>(this, &SceneJournal::OnLoaded);
    EventManager::RegisterHandler<SceneUnloadedEvent>(this, &SceneJournal::OnUnloaded);
    // Game scenes are announced through these two events and not through the general pair, so
    // loading one adds a single line, "game loaded Game".
    EventManager::RegisterHandler<GameSceneLoadedEvent>(this, &SceneJournal::OnGameLoaded);
    EventManager::RegisterHandler<GameSceneUnloadedEvent>(this, &SceneJournal::OnGameUnloaded);
  }
  void OnLoaded(const SceneLoadedEvent& e) { entries.push_back("loaded " + e.Scene->Name()); }
  void OnUnloaded(const SceneUnloadedEvent& e) { entries.push_back("unloaded " + e.Scene->Name()); }
  void OnGameLoaded(const GameSceneLoadedEvent& e) { entries.push_back("game loaded " + e.Scene->Name()); }
  void OnGameUnloaded(const GameSceneUnloadedEvent& e) {
    entries.push_back("game unloaded " + e.Scene->Name());
  }
};

class SceneSystemTest : public ::testing::Test {
 protected:
  SceneSystemTest() {
    // The folder is cleared before and after each test, so data saved by one run cannot change the
    // numbers the next one starts with.
    std::filesystem::remove_all(dataDir);
    world.App().SetPersistentDataPath(dataDir.string());
    world.SetFixedFrameTime(0.1);
    for (const char* path : {"Scenes/Game.scene", "Scenes/A.scene", "Scenes/B.scene", "Scenes/C.scene"})
      world.Scenes().AddToBuildList(path, [](Scene& scene) { GameObject::Create("Content", scene); });
    korvo::testing::PlaceAppSystem();
    GameObject* root = GameObject::Create("Systems");
    // The systems object must outlive the scenes that the tests unload, or the journal and the
    // scene system would go with them.
    GameObject::DontDestroyOnLoad(root);
    journal = root->AddComponent<SceneJournal>();
    // gameScenes has to be set before the scene system becomes active, so its object is switched
    // off while it is added.
    root->SetActive(false);
    system = root->AddComponent<SceneSystem>();
    system->gameScenes = {{"Scenes/Game.scene"}};
    root->SetActive(true);
    log.Clear();
  }
  ~SceneSystemTest() override { std::filesystem::remove_all(dataDir); }

  /// Loads into the slot and runs frames until the callback (at most 40 frames).
  bool Load(const char* scene, int slot) {
    bool done = false;
    system->LoadScene(scene, slot, LoadingType::None, [&] { done = true; });
    // The fixed frame time of 0.1 makes 40 frames about 4 seconds of game time. The limit lets a
    // load that never calls back end as false instead of hanging the test.
    for (int i = 0; i < 40 && !done; ++i) world.Frame(0);
    return done;
  }

  std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "korvo_scene_system_test";
  LogCapture log;
  // The game scene starts the level system, which has no level list here.
  korvo::testing::ExpectedErrors noLevelList{{"CurrentLevel number is out of index"}};
  // Members are built in order and destroyed in reverse, so the log capture and the expected
  // errors are in place for the whole life of the world.
  World world;
  SceneJournal* journal = nullptr;
  SceneSystem* system = nullptr;
};

TEST_F(SceneSystemTest, ReloadingSlotZeroUnloadsFirstThenMakesTheFreshSceneActive) {
  ASSERT_TRUE(Load("Scenes/Game.scene", 0));
  // The Ref can still be asked after the scene is destroyed, which a plain pointer would not
  // allow.
  Ref<Scene> first(world.Scenes().GetSceneByPath("Scenes/Game.scene"));
  ASSERT_TRUE(Load("Scenes/Game.scene", 0));
  EXPECT_FALSE(first.IsAlive()) << "the old game scene is gone";
  Scene* fresh = world.Scenes().GetSceneByPath("Scenes/Game.scene");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(world.Scenes().ActiveScene(), fresh);
  // New objects are placed in the active scene, so this shows that the reloaded scene really took
  // over.
  EXPECT_EQ(GameObject::Create("Spawned")->GetScene(), fresh);
  EXPECT_THAT(system->ActiveScenes(), ElementsAre("Scenes/Game.scene"));
  EXPECT_THAT(journal->entries, ElementsAre("game loaded Game", "game unloaded Game", "game loaded Game"));
}

TEST_F(SceneSystemTest, LoadingIntoALowSlotUnloadsHigherSlotsLastFirst) {
  ASSERT_TRUE(Load("Scenes/A.scene", 0));
  ASSERT_TRUE(Load("Scenes/B.scene", 1));
  ASSERT_TRUE(Load("Scenes/C.scene", 2));
  // Drops the lines of the three loads above, leaving only what the next load causes.
  journal->entries.clear();
  ASSERT_TRUE(Load("Scenes/Game.scene", 0));
  // Loading into slot 0 empties slots 2, 1 and 0 in that order before the new scene comes in.
  EXPECT_THAT(journal->entries, ElementsAre("unloaded C", "unloaded B", "unloaded A", "game loaded Game"));
  EXPECT_THAT(system->ActiveScenes(), ElementsAre("Scenes/Game.scene"));
}

TEST_F(SceneSystemTest, InvalidSceneWarnsAndNeverCallsBack) {
  EXPECT_FALSE(Load("Scenes/Missing.scene", 0));
  EXPECT_TRUE(log.Contains(LogType::Warning, "Scenes/Missing.scene is not a valid scene!"));
  EXPECT_TRUE(system->IsSceneValid("Game"));
  EXPECT_TRUE(system->IsSceneValid("Scenes/Game.scene"));
  // A scene is known by its bare name or by its full path with the extension; a path without the
  // extension matches neither.
  EXPECT_FALSE(system->IsSceneValid("Scenes/Game"));
  EXPECT_FALSE(system->IsSceneOpen("Game"));
}

}  // namespace
}  // namespace korvo::game

namespace korvo::game {
namespace {

TEST(GameOpenLoadingTest, ClimbsToItsLimitThenCompletesAndGoesAway) {
  World world;
  world.SetFixedFrameTime(0.1);
  GameObject* screen = GameObject::Create("LoadingScreen");
  GameOpenLoading* bar = screen->AddComponent<GameOpenLoading>();
  Ref<GameObject> alive(screen);
  std::vector<int> shown{bar->currentPercentage};
  // Fourteen frames are 1.4 s, while four steps of 0.2 s already reach 20, so the remaining frames
  // show that the bar holds at its limit.
  for (int i = 0; i < 14; ++i) {
    world.Frame(0);
    if (shown.back() != bar->currentPercentage) shown.push_back(bar->currentPercentage);
  }
  EXPECT_THAT(shown, ElementsAre(0, 5, 10, 15, 20)) << "5 points per 0.2 s, halting at the limit of 20";

  SetGameOpenLoadingPercentageEvent::Create(40).Send();
  // Four frames are 0.4 s, enough for two steps of 5, from 20 to 30, still short of the new limit
  // of 40.
  for (int i = 0; i < 4; ++i) world.Frame(0);
  EXPECT_EQ(bar->currentPercentage, 30) << "a raised limit lets the bar climb again";

  GameSceneLoadedEvent::Create(nullptr).Send();
  // The jump to 100 happens while the event is being sent, without a frame in between.
  EXPECT_EQ(bar->currentPercentage, 100);
  // Three frames are 0.3 s, short of the 0.4 s delay; three more make 0.6 s and pass it.
  for (int i = 0; i < 3; ++i) world.Frame(0);
  EXPECT_TRUE(alive.IsAlive());
  for (int i = 0; i < 3; ++i) world.Frame(0);
  EXPECT_FALSE(alive.IsAlive()) << "the screen is destroyed 0.4 s after the game scene loaded";
}

}  // namespace
}  // namespace korvo::game
