// Level loads through the controllers: the loading window's cover, the order
// of unload, scene reload, content and the level events.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/find.h"
#include "engine/world/scene_manager.h"
#include "game/device/game_play_pool_system.h"
#include "game/flow/bonus_level_controller.h"
#include "game/flow/custom_level_controller.h"
#include "game/flow/default_level_controller.h"
#include "game/flow/level_spawn_manager.h"
#include "game/flow/loading_window.h"
#include "tests/game/flow/level_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {
using korvo::testing::ExpectedErrors;

using ::testing::ElementsAre;

/// Marks the root of a level template's copies.
class LevelMarker : public Component {};

// The template itself is not counted: the first load's LevelUnloaded entry reads copies=0 although
// the template exists by then.
int LevelCopies() { return static_cast<int>(FindObjectsByType<LevelMarker>().size()); }

/// Writes what the player would see at each level event and pool despawn.
class LoadJournal : public Component, public IDespawnablePoolController {
 public:
  // Stays empty in the tests without a window, and Cover() then writes "no window" instead of an
  // alpha.
  Ref<LoadingWindow> window;
  std::vector<std::string> entries;

  std::string Cover() const {
    if (!window) return "no window";
    // Two decimals are enough to tell the steps of a fade apart, and they let whole entries be
    // compared as text.
    return fmt::format("alpha={:.2f}", window->CanvasGroup()->Alpha());
  }
  void OnEnabled() override {
    EventManager::RegisterHandler<LevelUnloadedEvent>(this, &LoadJournal::OnUnloaded);
    EventManager::RegisterHandler<LevelLoadedEvent>(this, &LoadJournal::OnLoaded);
    EventManager::RegisterHandler<GameSceneLoadedEvent>(this, &LoadJournal::OnSceneLoaded);
    EventManager::RegisterHandler<GameSceneUnloadedEvent>(this, &LoadJournal::OnSceneUnloaded);
  }
  void OnUnloaded(const LevelUnloadedEvent&) {
    entries.push_back(fmt::format("LevelUnloaded copies={} {}", LevelCopies(), Cover()));
  }
  void OnLoaded(const LevelLoadedEvent& e) {
    entries.push_back(fmt::format("LevelLoaded {} copies={} {}", e.LevelData ? e.LevelData->ID() : "null",
                                  LevelCopies(), Cover()));
  }
  void OnSceneLoaded(const GameSceneLoadedEvent&) { entries.push_back("scene loaded"); }
  void OnSceneUnloaded(const GameSceneUnloadedEvent&) { entries.push_back("scene unloaded"); }
  // The journal is added to the pool system as if it were a pool, so this call marks the moment
  // when the pools are emptied.
  void DespawnAll() override {
    entries.push_back(fmt::format("pools emptied copies={} {}", LevelCopies(), Cover()));
  }
};

/// The boot scene: systems, the level system with the three controllers
/// under it, a spawn manager, and the loading window showing at start.
class LevelControllerTest : public SystemTest {
 protected:
  // Builds the scene from the inside out: levels, controllers, spawner and window come first, and
  // the object with the journal and the scene system is activated last. Without a window, the rest
  // of the set-up stays the same.
  explicit LevelControllerTest(bool withWindow = true) {
    // The builder runs on each load of the scene, so a reload gets a fresh Ground.
    game->world.Scenes().AddToBuildList("Scenes/Game.scene",
                                        [](Scene& scene) { GameObject::Create("Ground", scene); });
    levelTemplate = GameObject::CreateTemplate("Level");
    levelTemplate->AddComponent<LevelMarker>();

    GameObject* systems = GameObject::Create("Systems");
    // Holds back the journal and the scene system until the rest exists; the first level request
    // must find the controllers and the window ready.
    systems->SetActive(false);
    journal = systems->AddComponent<LoadJournal>();
    scenes = systems->AddComponent<SceneSystem>();
    scenes->gameScenes = {{"Scenes/Game.scene"}};

    GameObject* levelObject = GameObject::Create("LevelSystem");
    levels = levelObject->AddComponent<LevelSystem>();
    // The controllers have to sit under the level system's object, because it looks for the one a
    // level names among its descendants.
    defaultController = AddUnder<DefaultLevelController>(levelObject);
    customController = AddUnder<CustomLevelController>(levelObject);
    bonusController = AddUnder<BonusLevelController>(levelObject);
    levels->allLeves = std::make_shared<AllLevels>();
    // The order gives the positions that LoadPosition() takes: 0 is "0", 1 is "1", 2 is "bonus"
    // and 3 is "custom".
    AddLevel<LevelData, DefaultLevelController>("0");
    AddLevel<LevelData, DefaultLevelController>("1");
    AddLevel<BonusLevelData, BonusLevelController>("bonus");
    AddLevel<LevelData, CustomLevelController>("custom");

    spawner = GameObject::Create("Spawner")->AddComponent<LevelSpawnManager>();
    if (withWindow) {
      GameObject* cover = GameObject::Create("LoadingWindow");
      cover->AddComponent<RectTransform>();
      cover->AddComponent<CanvasGroup>()->SetAlpha(0.4f);  // initialisation makes it opaque
      window = cover->AddComponent<LoadingWindow>();
      journal->window = window;
    }
    Korvo::GetSystem<GamePlayPoolSystem>()->AddToPool(journal);
    systems->SetActive(true);  // the scene system asks for the first level at the end of the next frame
  }

  template <class Controller>
  Controller* AddUnder(GameObject* parent) {
    GameObject* child = GameObject::Create(ClassRegistry::Of<Controller>().shortName);
    // Parented before the component is added, so the controller is under the level system from the
    // moment it exists.
    child->GetTransform()->SetParent(parent->GetTransform());
    return child->AddComponent<Controller>();
  }

  template <class Data, class Controller>
  void AddLevel(std::string id) {
    auto level = std::make_shared<Data>();
    level->id = std::move(id);
    // The level names its controller by class; this is what later decides which of the three loads
    // it.
    level->levelControllerType = ClassTypeReference::Of<Controller>();
    // Only plain LevelData gets a template. The bonus level has no content to place, hence its
    // copies=0 when loaded.
    if constexpr (std::is_same_v<Data, LevelData>) level->levelTemplate = levelTemplate;
    levels->allLeves->Levels.push_back(level);
  }

  /// Runs frames until the journal holds an entry starting with `prefix` (at most 60); the frames taken.
  int FramesUntil(const std::string& prefix, std::vector<float>* alphas = nullptr) {
    // Only entries written from here on can match, so an earlier load's LevelLoaded does not end
    // the wait.
    const size_t start = journal->entries.size();
    for (int frame = 1; frame <= 60; ++frame) {
      game->world.Frame(0.1);
      // Sampled once after each frame, so the list holds the cover as it stood at the end of every
      // frame.
      if (alphas && window) alphas->push_back(window->CanvasGroup()->Alpha());
      // Matches only at the start of an entry, so callers can leave out the copies and alpha that
      // follow. An entry written during the first frame returns 1.
      for (size_t i = start; i < journal->entries.size(); ++i)
        if (journal->entries[i].rfind(prefix, 0) == 0) return frame;
    }
    // The failure is recorded but does not stop the test; the checks after it still run on
    // whatever the journal holds.
    ADD_FAILURE() << "no '" << prefix << "' within 60 frames";
    return 60;
  }
  void Frames(int count, std::vector<float>* alphas = nullptr) {
    for (int i = 0; i < count; ++i) {
      game->world.Frame(0.1);
      if (alphas && window) alphas->push_back(window->CanvasGroup()->Alpha());
    }
  }
  /// The alpha values in order, repeats dropped, rounded to hundredths.
  static std::vector<float> Steps(const std::vector<float>& alphas) {
    std::vector<float> steps;
    for (float alpha : alphas) {
      // Makes exact comparison possible: 0.6667 becomes 67 / 100, the same float as the literal
      // 0.67f. The samples 1, 1, 0.6667, 0.3333, 0, 0 come out as 1, 0.67, 0.33, 0.
      const float rounded = std::round(alpha * 100.0f) / 100.0f;
      if (steps.empty() || steps.back() != rounded) steps.push_back(rounded);
    }
    return steps;
  }
  void LoadPosition(int position) {
    levels->SetCurrentLevelNumber(position);
    // Cleared before the load starts, so entries written during the call itself are kept.
    journal->entries.clear();
    levels->ConfigureAndLoadLevel();
  }

  GameObject* levelTemplate = nullptr;
  LoadJournal* journal = nullptr;
  SceneSystem* scenes = nullptr;
  LevelSystem* levels = nullptr;
  DefaultLevelController* defaultController = nullptr;
  CustomLevelController* customController = nullptr;
  BonusLevelController* bonusController = nullptr;
  LevelSpawnManager* spawner = nullptr;
  LoadingWindow* window = nullptr;
};

TEST_F(LevelControllerTest, FirstLoadOfTheRunIsNotFadedInUnloadsNothingAndFadesOutAfterTheLevelExists) {
  std::vector<float> alphas;
  // No load is requested here: activating the scene system in the set-up leads to the first one.
  FramesUntil("LevelLoaded", &alphas);
  EXPECT_THAT(Steps(alphas), ElementsAre(1.0f)) << "never faded in: the cover stays opaque";
  EXPECT_THAT(journal->entries, ElementsAre("LevelUnloaded copies=0 alpha=1.00", "scene loaded",
                                            "LevelLoaded 1 copies=1 alpha=1.00"))
      << "a first run starts at position 1; no previous controller: no pools emptied; unload announced "
         "before the scene load";

  GameObject* copy = spawner->instantiatedLevel.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetScene(), game->world.Scenes().GetSceneByPath("Scenes/Game.scene"));
  EXPECT_EQ(copy->GetTransform()->Position(), glm::vec3(0.0f));

  // Starts the list with the alpha before the first frame, so the opaque beginning of the fade is
  // part of the result.
  alphas = {window->CanvasGroup()->Alpha()};
  // At 0.1 s a frame, the 0.3 s fade takes three steps of a third. The remaining frames repeat 0
  // and are dropped by Steps().
  Frames(6, &alphas);
  EXPECT_THAT(Steps(alphas), ElementsAre(1.0f, 0.67f, 0.33f, 0.0f)) << "a linear fade over 0.3 s";
  EXPECT_FALSE(window->IsVisible());
  EXPECT_TRUE(window->GetGameObject()->ActiveSelf()) << "hidden, not deactivated";
  // The flag is a static member of a template over the data class, so controllers for LevelData
  // share one and those for BonusLevelData have another.
  EXPECT_FALSE(BaseLevelController<LevelData>::sessionFirstOpen);
  EXPECT_TRUE(BaseLevelController<BonusLevelData>::sessionFirstOpen)
      << "the bonus data class keeps its own flag";
}

TEST_F(LevelControllerTest, SecondLoadFadesInBeforeThePreviousCopyIsDestroyedAndThePoolsEmptied) {
  FramesUntil("LevelLoaded");
  // Outlasts the fade-out, so the next load begins with the cover fully hidden.
  Frames(6);
  // A Ref reads as empty once its object is destroyed, so the old copy can be tested after the
  // reload, when a raw pointer would dangle.
  Ref<GameObject> firstCopy = spawner->instantiatedLevel;
  ASSERT_TRUE(firstCopy);

  LoadPosition(0);
  std::vector<float> alphas{window->CanvasGroup()->Alpha()};
  FramesUntil("pools emptied", &alphas);
  EXPECT_THAT(Steps(alphas), ElementsAre(0.0f, 0.33f, 0.67f, 1.0f)) << "a linear fade-in over 0.3 s";
  EXPECT_TRUE(window->IsVisible());

  FramesUntil("LevelLoaded");
  // The pools are emptied while the old copy is still there (copies=1); it is gone by the time the
  // unload is announced (copies=0).
  EXPECT_THAT(journal->entries,
              ElementsAre("pools emptied copies=1 alpha=1.00", "LevelUnloaded copies=0 alpha=1.00",
                          "scene unloaded", "scene loaded", "LevelLoaded 0 copies=1 alpha=1.00"))
      << "the copy goes (end of frame) after the cover is up, then the scene is reloaded";
  EXPECT_FALSE(firstCopy);
  EXPECT_TRUE(spawner->instantiatedLevel);
  Frames(6);
  EXPECT_FALSE(window->IsVisible());
}

TEST_F(LevelControllerTest, BonusLevelReloadsTheGameSceneWithoutContentAndEachDataClassHasItsFirstOpen) {
  FramesUntil("LevelLoaded");
  Frames(6);
  // Kept to prove a real reload: afterwards the same path must lead to a scene while this one is
  // dead.
  Ref<Scene> firstScene(game->world.Scenes().GetSceneByPath("Scenes/Game.scene"));

  LoadPosition(2);
  FramesUntil("LevelLoaded");
  EXPECT_THAT(journal->entries,
              ElementsAre("pools emptied copies=1 alpha=0.00", "LevelUnloaded copies=0 alpha=0.00",
                          "scene unloaded", "scene loaded", "LevelLoaded bonus copies=0 alpha=0.00"))
      << "the default controller's content goes; the bonus level's first load of the run is not faded in";
  EXPECT_FALSE(firstScene.IsAlive());
  EXPECT_NE(game->world.Scenes().GetSceneByPath("Scenes/Game.scene"), nullptr);
  Frames(6);

  // After the bonus level: the previous controller (bonus) removes nothing,
  // and the custom controller shares the LevelData flag, cleared at boot.
  LoadPosition(3);
  FramesUntil("LevelLoaded");
  // No "pools emptied" entry this time, because the previous controller was the bonus one. The
  // alpha of 1.00 shows that the load was faded in, as the LevelData flag was used up by the first
  // load.
  EXPECT_THAT(journal->entries, ElementsAre("LevelUnloaded copies=0 alpha=1.00", "scene unloaded",
                                            "scene loaded", "LevelLoaded custom copies=1 alpha=1.00"));
}

class NoLoadingWindowTest : public LevelControllerTest {
 protected:
  NoLoadingWindowTest() : LevelControllerTest(false) {}
};

TEST_F(NoLoadingWindowTest, CoverStepsFinishAtOnceAndTheLoadGoesOn) {
  // Looking for the absent window logs errors, which this test expects.
  ExpectedErrors errors;
  FramesUntil("LevelLoaded");
  Frames(2);
  EXPECT_TRUE(log.Contains(LogType::Error, "Window prefab can not be found on popupPrefabs List"));

  // A second load, which would wait for a fade-in if there were a window.
  LoadPosition(0);
  EXPECT_LE(FramesUntil("LevelUnloaded"), 2)
      << "no fade-in to wait for: unload and memory clean-up, a frame each";
  FramesUntil("LevelLoaded");
  EXPECT_THAT(journal->entries,
              ElementsAre("pools emptied copies=1 no window", "LevelUnloaded copies=0 no window",
                          "scene unloaded", "scene loaded", "LevelLoaded 0 copies=1 no window"));
}

TEST_F(LevelControllerTest, LevelsTheControllerCannotLoadAreRefusedAndAMissingTemplateGivesNoContent) {
  ExpectedErrors errors;
  FramesUntil("LevelLoaded");
  Frames(6);
  journal->entries.clear();
  log.Clear();

  auto bonus = std::make_shared<BonusLevelData>();
  bonus->id = "b";
  // Called directly, past the level system, which would have picked the bonus controller for this
  // level.
  defaultController->LoadLevel(bonus, nullptr);
  defaultController->LoadLevel(nullptr, nullptr);
  // One second of frames, time for a load to leave traces in the journal if either call had
  // started one.
  Frames(10);
  EXPECT_TRUE(log.Contains(LogType::Error,
                           "DefaultLevelController loads LevelData levels; level 'b' is of another class"));
  EXPECT_TRUE(log.Contains(LogType::Error, "DefaultLevelController was given no level to load"));
  EXPECT_TRUE(journal->entries.empty()) << "nothing was started";
  EXPECT_EQ(defaultController->currentLevel->ID(), "1");

  // Has no levelTemplate, so there is nothing for the spawner to copy.
  auto bare = std::make_shared<LevelData>();
  bare->id = "bare";
  journal->entries.clear();
  // Passes the controller as its own predecessor, so the content of level "1" is removed first;
  // that is why the last entry has copies=0.
  defaultController->LoadLevel(bare, defaultController);
  FramesUntil("LevelLoaded");
  EXPECT_EQ(journal->entries.back(), "LevelLoaded bare copies=0 alpha=1.00") << "announced, without content";
}

TEST(LevelControllerNamesTest, ControllersAreFoundByTheirFullNames) {
  for (const char* name : {"korvo.game.DefaultLevelController", "korvo.game.CustomLevelController",
                           "korvo.game.BonusLevelController"}) {
    // Looks the class up by text alone, so the spelling of the full name, namespaces included, has
    // to match what is registered.
    const ClassInfo* info = ClassRegistry::Find(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_EQ(info->fullName, name);
  }
  // Nothing is set on this level, so it shows the default: a level that names no controller goes
  // to DefaultLevelController.
  LevelData level;
  ASSERT_NE(level.LevelControllerType(), nullptr);
  EXPECT_EQ(level.LevelControllerType()->type, typeid(DefaultLevelController));
}

}  // namespace
}  // namespace korvo::game::testing
