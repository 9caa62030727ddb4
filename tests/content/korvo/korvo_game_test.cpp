// The shipped scenes: the boot scene reaches a playable level by itself, and
// every level load leaves exactly one copy of its level in the fresh game scene.
#include "content/korvo/korvo_game.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/world/find.h"
#include "engine/world/scene_manager.h"
#include "game/core/korvo.h"
#include "game/flow/game_state_system.h"
#include "game/flow/level_spawn_manager.h"
#include "game/flow/level_system.h"
#include "game/match/match_input_handler.h"
#include "game/match/time_panel.h"
#include "game/ui/pop_up_system.h"
#include "game/ui/settings/settings_pop_up.h"
#include "tests/game/core/test_systems.h"

namespace korvo::content {
namespace {

using game::testing::GameWorld;
using game::testing::TempDirectory;

// Runs the registered scenes in a world without a host, at 60 steps a second, and observes them
// through systems looked up by type and objects found in the loaded scenes. A test calls Boot
// first, then FramesUntilReady, which steps the world until the state system reports its ready
// state; questions about the level come after that. Later levels are reached by driving the state
// system to a win and asking the level system to load. The world and its data directory are
// members, so no test inherits another's progress.
class KorvoGameTest : public ::testing::Test {
 protected:
  KorvoGameTest() {
    game.world.SetFixedFrameTime(1.0 / 60.0);
    RegisterKorvoGame(game.world.Scenes());
  }

  void Boot(const char* path) { game.world.Scenes().LoadScene(path); }

  /// Frames until the game is in its ready state; the number of frames run.
  int FramesUntilReady(int limit = 200) {
    // The check follows the frame, so the smallest result is 1, and a state system that does not
    // exist yet counts as not ready. Running out gives limit + 1: 201 by default, which fails the
    // callers' bounds of 10 and 60 without a separate flag.
    for (int frame = 1; frame <= limit; ++frame) {
      game.world.Frame(0);
      if (States() && States()->CurrentGameState() == States()->FindState<game::GameReadyState>())
        return frame;
    }
    return limit + 1;
  }
  static game::GameStateSystem* States() { return game::Korvo::FindSystem<game::GameStateSystem>(); }

  /// Names of the level copies alive in the loaded scenes.
  static std::vector<std::string> LevelCopies() {
    std::vector<std::string> names;
    // A spawner holding no level adds nothing. Comparing the result with a one-name list therefore
    // checks count and name together: a leftover copy would make the list longer.
    for (auto* spawner : FindObjectsByType<game::LevelSpawnManager>())
      if (spawner->instantiatedLevel) names.push_back(spawner->instantiatedLevel->Name());
    return names;
  }

  // Must stay declared before game, whose initializer reads its path; destruction runs in reverse,
  // so the directory object outlives the world.
  TempDirectory dataDir;
  GameWorld game{dataDir.path, /*withHost=*/false};
};

TEST_F(KorvoGameTest, BootReachesTheFirstLevelWithinTenFramesWithNoPress) {
  Boot(kBootScenePath);
  EXPECT_LE(FramesUntilReady(), 10);
  auto* levels = game::Korvo::FindSystem<game::LevelSystem>();
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->CurrentLevel()->ID(), "1");
  EXPECT_TRUE(game.world.Scenes().GetSceneByPath(kMainScenePath));
  EXPECT_TRUE(game.world.Scenes().GetSceneByPath(kGameScenePath));
}

TEST_F(KorvoGameTest, EveryLoadLeavesOneLevelCopyInTheNewGameScene) {
  Boot(kFlowTestScenePath);
  ASSERT_LE(FramesUntilReady(), 10);
  EXPECT_EQ(LevelCopies(), std::vector<std::string>{"PlaceholderLevel 1"});
  // Both rounds run in the same world, so a copy surviving from the round before would appear
  // beside the expected name.
  for (const char* expected : {"PlaceholderLevel 2", "PlaceholderLevel 3"}) {
    game::Korvo::FindSystem<game::GameStateSystem>()->StartGame();
    game::Korvo::FindSystem<game::GameStateSystem>()->WinGame({game::GameEndType::Won, std::nullopt});
    game::Korvo::FindSystem<game::LevelSystem>()->ConfigureAndLoadLevel();
    ASSERT_LE(FramesUntilReady(), 60);
    EXPECT_EQ(LevelCopies(), std::vector<std::string>{expected});
  }
}

TEST_F(KorvoGameTest, TheClockAndPickingStandStillWhileTheSettingsPopUpExists) {
  Boot(kBootScenePath);
  ASSERT_LE(FramesUntilReady(), 10);
  game::Korvo::FindSystem<game::GameStateSystem>()->StartGame();
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) game.world.Frame(0);
  };
  frames(30);
  auto* clock = FindObjectsByType<game::TimePanel>().front();
  auto* input = FindObjectsByType<game::MatchInputHandler>().front();
  auto* popUps = game::Korvo::FindSystem<game::PopUpSystem>();
  game::SettingsPopUp* popUp = popUps->ForceGet<game::SettingsPopUp>();
  ASSERT_NE(popUp, nullptr);
  popUp->Appear(std::nullopt, std::nullopt);
  frames(2);
  // The reference for both halves of the test: the clock must still equal it after 180 frames with
  // the pop-up open, and must have dropped below it after the pop-up is closed.
  const float frozenAt = clock->TimeLeft();
  EXPECT_TRUE(clock->IsPaused());
  EXPECT_TRUE(input->Pause());
  frames(180);  // three seconds with the pop-up open
  EXPECT_FLOAT_EQ(clock->TimeLeft(), frozenAt);
  popUp->OnBackgroundTap();
  // A little over two seconds at 60 steps each, which has to cover the closing as well as some
  // running time for the clock.
  frames(130);
  EXPECT_FALSE(clock->IsPaused());
  EXPECT_FALSE(input->Pause());
  EXPECT_LT(clock->TimeLeft(), frozenAt);
}

}  // namespace
}  // namespace korvo::content
