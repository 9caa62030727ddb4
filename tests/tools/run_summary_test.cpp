// The run summary reads the systems that exist and leaves the rest null.
#include "tools/run_summary.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/world/application.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "game/core/korvo.h"
#include "game/flow/game_state_system.h"
#include "game/flow/level_system.h"
#include "tests/support/app_settings.h"
#include "tools/autoplay/autoplay_bot.h"

namespace korvo::game {
namespace {

TEST(RunSummaryTest, ReportsLevelsStateAndCountersOfTheRun) {
  const auto dataDir = std::filesystem::temp_directory_path() / "korvo_run_summary_test";
  // Clears what an interrupted run may have left, since saved counts could upset the exact values
  // expected below.
  std::filesystem::remove_all(dataDir);
  {
    // The inner block destroys the world before its data directory is removed at the end.
    World world;
    world.App().SetPersistentDataPath(dataDir.string());
    korvo::testing::PlaceAppSystem();
    EXPECT_TRUE(RunSummary()["state"].is_null());
    EXPECT_TRUE(RunSummary()["autoplay"].is_null()) << "no bot in this run yet";

    GameObject* object = GameObject::Create("GameStateSystem");
    // The object stays inactive until gameStates is filled, so activation finds the complete list.
    object->SetActive(false);
    auto* states = object->AddComponent<GameStateSystem>();
    states->gameStates = {std::make_shared<GameInitialState>(), std::make_shared<GameReadyState>(),
                          std::make_shared<GamePlayingState>(), std::make_shared<GameFailedState>()};
    object->SetActive(true);
    Korvo::GetSystem<LevelSystem>();
    states->StartGame();
    states->FailGame(GameEndData(GameEndType::Failed, std::string("OUT OF TIME!")));
    // Exactly one frame runs in this world, which is why the summary must report frames as 1.
    world.Frame(0);

    // One start and one failure give counts of 1 each, and the text passed to FailGame must come
    // back as gameEndInfo.
    const nlohmann::json summary = RunSummary();
    EXPECT_EQ(summary["frames"], 1);
    EXPECT_EQ(summary["state"], "GameFailedState");
    EXPECT_EQ(summary["gamesStarted"], 1);
    EXPECT_EQ(summary["gamesFailed"], 1);
    EXPECT_EQ(summary["gameEndInfo"], "OUT OF TIME!");
    EXPECT_EQ(summary["currentLevelNumber"], 1);
    EXPECT_EQ(summary["highestLevelNumber"], 1);
    EXPECT_TRUE(summary["stars"].is_null()) << "no star system in this run";

    // No frame follows the start, so the bot's section exists but has no ended levels and an empty
    // residentKb array, unlike the null seen earlier.
    world.Module<AutoplayBot>().Start(AutoplayBot::MakeStrategy("win"), 3);
    const nlohmann::json autoplay = RunSummary()["autoplay"];
    EXPECT_EQ(autoplay["levelsEnded"], 0);
    EXPECT_TRUE(autoplay["residentKb"].is_array() && autoplay["residentKb"].empty());
  }
  std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace korvo::game
