// Level progression: the first run, advancing on wins, the loop back to
// position 10, repairs of a position outside the list, and persistence.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "game/save/save_system.h"
#include "tests/game/flow/level_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {
using korvo::testing::ExpectedErrors;

using ::testing::ElementsAreArray;

// Drives the level system through its fixture: a made-up list is assigned, wins and losses are
// sent as events, and the two stored numbers, the controller's recorded loads and the log are read
// back. The position picks an entry of the list and can be sent back to 10, while the shown number
// is counted apart from it. MakeLevels gives each level its position as id, so the id a controller
// receives tells which position was played. Tests that provoke error lines declare ExpectedErrors
// before doing so.
constexpr const char* kOutOfIndex = "CurrentLevel number is out of index of AllLevels.";

TEST_F(LevelSystemTest, FreshInstallPlaysPositionOneThenAdvancesOnAWinAndRetriesAfterALoss) {
  system->allLeves = MakeLevels(30);
  EXPECT_EQ(LoadAndTakeId(), "1");
  EXPECT_EQ(controller->loads.back().previous, nullptr);
  EXPECT_EQ(system->CurrentLevelNumber(), 1);
  EXPECT_EQ(system->HighestLevelNumber(), 1);
  EXPECT_EQ(system->CurrentLevel()->ID(), "1");
  EXPECT_EQ(system->CurrentLevelController(), controller);

  Win();
  EXPECT_EQ(system->CurrentLevelNumber(), 2);
  EXPECT_EQ(system->HighestLevelNumber(), 2);
  EXPECT_EQ(LoadAndTakeId(), "2");
  // Both levels name the same controller class, so the controller that loaded "1" is handed itself
  // as the previous one.
  EXPECT_EQ(controller->loads.back().previous, controller);

  GameFailedEvent::Create(nullptr).Send();
  EXPECT_EQ(LoadAndTakeId(), "2");
  EXPECT_EQ(system->CurrentLevelNumber(), 2);
  EXPECT_EQ(system->HighestLevelNumber(), 2);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(LevelSystemTest, WinsWalkTheListOnceThenRepeatFromPositionTenWhileTheShownNumberGrows) {
  struct Case {
    int levels;
    int wins;
  };
  // With 30 levels the run is 1 to 29, then 10 to 29 (49 loads), then 10 to 21, which makes 61.
  // With 11 levels the loop holds position 10 alone, so after 1 to 10 the same level repeats.
  for (const Case test : {Case{30, 60}, Case{11, 15}}) {
    SCOPED_TRACE(test.levels);
    // Each case expects to begin at position 1 with shown number 1, so it cannot continue from the
    // numbers the previous case reached.
    Rebuild();
    system->allLeves = MakeLevels(test.levels);
    std::vector<std::string> played;
    std::vector<std::string> expected;
    for (int i = 1; i < test.levels; ++i) expected.push_back(std::to_string(i));
    // Whole passes of the loop are appended and may overshoot; the resize below cuts the list to
    // one load more than there are wins, because the first load comes before any win.
    while (static_cast<int>(expected.size()) < test.wins + 1)
      for (int i = LevelSystem::LOOP_LEVEL_INDEX; i < test.levels; ++i) expected.push_back(std::to_string(i));
    expected.resize(static_cast<size_t>(test.wins) + 1);

    for (int win = 0; win <= test.wins; ++win) {
      played.push_back(LoadAndTakeId());
      EXPECT_EQ(system->HighestLevelNumber(), win + 1);
      if (win < test.wins) Win();
    }
    EXPECT_THAT(played, ElementsAreArray(expected));
    EXPECT_EQ(log.Count(LogType::Error), 0);
  }
}

TEST_F(LevelSystemTest, AWinAtTheLastPositionGoesToTenAndTheShownNumberStillCountsOn) {
  system->allLeves = MakeLevels(30);
  // SetLevelIndex changes both numbers and SetCurrentLevelNumber only the position, so this order
  // is needed: swapped, the position would end at 500 instead of 29. The win then takes 29 + 1 =
  // 30, which is past the end and becomes 10, and 500 + 1 = 501.
  system->SetLevelIndex(500);
  system->SetCurrentLevelNumber(29);
  Win();
  EXPECT_EQ(system->CurrentLevelNumber(), 10);
  EXPECT_EQ(system->HighestLevelNumber(), 501);

  // The shown number does not wrap around to a negative one.
  system->SetLevelIndex(INT_MAX);
  system->SetCurrentLevelNumber(3);
  Win();
  EXPECT_EQ(system->CurrentLevelNumber(), 4);
  EXPECT_EQ(system->HighestLevelNumber(), INT_MAX);
}

TEST_F(LevelSystemTest, APositionOutsideTheListIsLoggedAndRepairedToTen) {
  ExpectedErrors errors;
  system->allLeves = MakeLevels(30);
  // Valid positions are 0 to 29, so -1 and 30 are the nearest misses on either side, and the two
  // int limits catch arithmetic that overflows.
  for (int position : {-1, 30, 31, 1000, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(position);
    log.Clear();
    system->SetCurrentLevelNumber(position);
    EXPECT_EQ(LoadAndTakeId(), "10");
    EXPECT_EQ(system->CurrentLevelNumber(), 10);
    // The log is cleared in each pass, so this proves that one repair writes exactly one line.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, LogType::Error);
    EXPECT_EQ(log.Entries()[0].message, kOutOfIndex);
  }
}

TEST_F(LevelSystemTest, LevelsAreFoundByExactIdAndAnUnknownIdLeadsToTheRepair) {
  ExpectedErrors errors;
  auto levels = MakeLevels(12);
  // Two entries share "forest" and a third differs only in case: the search must return the first
  // match, 3 rather than 7, and must not fold case.
  levels->Levels[3]->id = "forest";
  levels->Levels[4]->id = "Forest";
  levels->Levels[7]->id = "forest";
  system->allLeves = levels;
  system->SetLevelIndex(5);

  system->SetCurrentLevelNumberViaID("forest");
  EXPECT_EQ(system->CurrentLevelNumber(), 3);
  system->SetCurrentLevelNumberViaID("Forest");
  EXPECT_EQ(system->CurrentLevelNumber(), 4);
  EXPECT_EQ(system->HighestLevelNumber(), 5) << "only the position changes";

  system->SetCurrentLevelNumberViaID("FOREST");
  // An unknown id leaves -1 in place; the position is repaired by the next load, not by the
  // setter.
  EXPECT_EQ(system->CurrentLevelNumber(), -1);
  EXPECT_EQ(LoadAndTakeId(), "10");
  EXPECT_TRUE(log.Contains(LogType::Error, kOutOfIndex));

  system->SetLevelIndex(0);  // position 0 is reached only this way (or by id)
  EXPECT_EQ(system->HighestLevelNumber(), 0);
  EXPECT_EQ(LoadAndTakeId(), "0");
}

TEST_F(LevelSystemTest, BadListsAreLoggedAndLoadNothingOrTheLastLevelWithoutCrashing) {
  ExpectedErrors errors;
  // No list: the position goes to 10 and there is no level to load.
  system->SetCurrentLevelNumber(3);
  EXPECT_EQ(LoadAndTakeId(), "");
  EXPECT_EQ(system->CurrentLevelNumber(), 10);
  EXPECT_EQ(system->CurrentLevel(), nullptr);
  EXPECT_EQ(system->CurrentLevelController(), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, kOutOfIndex));
  // Without a list position 11 does not exist either, so the win falls back to 10.
  Win();
  EXPECT_EQ(system->CurrentLevelNumber(), 10);

  // Too short for the loop: position 10 does not exist, so the last level is played.
  log.Clear();
  system->allLeves = MakeLevels(5);
  system->SetCurrentLevelNumber(4);
  // From 4 the win reaches 5, past the end of five levels, and so goes to 10. The load finds no
  // position 10 and settles on the last one, 4, logging both the bad position and the short list.
  Win();
  EXPECT_EQ(system->CurrentLevelNumber(), 10);
  EXPECT_EQ(LoadAndTakeId(), "4");
  EXPECT_EQ(system->CurrentLevelNumber(), 4);
  EXPECT_TRUE(log.Contains(LogType::Error, kOutOfIndex));
  EXPECT_TRUE(log.Contains(LogType::Error, "fewer than the 11 the loop needs"));

  // Empty list, and a missing entry.
  log.Clear();
  system->allLeves = MakeLevels(0);
  EXPECT_EQ(LoadAndTakeId(), "");
  EXPECT_EQ(system->CurrentLevel(), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "AllLevels holds no levels"));

  log.Clear();
  system->allLeves = MakeLevels(12);
  // Position 2 lies inside the list, so the null entry has its own message, which names the
  // position.
  system->allLeves->Levels[2] = nullptr;
  system->SetCurrentLevelNumber(2);
  EXPECT_EQ(LoadAndTakeId(), "");
  EXPECT_EQ(system->CurrentLevel(), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "Level 2 of AllLevels is missing"));
  // The search passes the null entry at 2 on its way to 3, so it has to skip it without reading an
  // id.
  system->SetCurrentLevelNumberViaID("3");  // a missing entry has no id to match
  EXPECT_EQ(system->CurrentLevelNumber(), 3);
}

TEST_F(LevelSystemTest, BothNumbersAreStoredUnderTheirKeysAndSurviveARestart) {
  SaveSystem* save = Korvo::GetSystem<SaveSystem>();
  EXPECT_EQ(save->SaveData().at("Korvo.Level.CurrentLevelNumber"), SerialValue::Int(1));
  EXPECT_EQ(save->SaveData().at("Korvo.Level.HighestLevelNumber"), SerialValue::Int(1));

  system->allLeves = MakeLevels(30);
  // Two wins take the position from 28 to 29 and then to 10, while the shown number goes from 1 to
  // 3.
  system->SetCurrentLevelNumber(28);
  Win();
  Win();
  game->world.App().SetPaused(true);  // pausing saves

  Rebuild();
  // Both numbers are read before a list is assigned, so they can only come from the save.
  EXPECT_EQ(system->CurrentLevelNumber(), 10);
  EXPECT_EQ(system->HighestLevelNumber(), 3);
  system->allLeves = MakeLevels(30);
  EXPECT_EQ(LoadAndTakeId(), "10");
}

TEST_F(LevelSystemTest, LevelControllersAnnounceLoadsAndUnloadsWithTheLevel) {
  struct Listener : Component {
    std::vector<std::string> seen;
    void OnLoaded(const LevelLoadedEvent& event) { seen.push_back("loaded " + event.LevelData->ID()); }
    void OnUnloaded(const LevelUnloadedEvent&) { seen.push_back("unloaded"); }
  };
  auto* listener = GameObject::Create("Listener")->AddComponent<Listener>();
  EventManager::RegisterHandler<LevelLoadedEvent>(listener, &Listener::OnLoaded);
  EventManager::RegisterHandler<LevelUnloadedEvent>(listener, &Listener::OnUnloaded);

  auto level = std::make_shared<LevelData>();
  level->id = "meadow";
  ILevelSystem& levels = *Korvo::GetSystem<LevelSystem>();
  levels.LevelUnLoaded();
  levels.LevelLoaded(level.get());
  // No frame runs between the calls and this check, so the events must reach the listener during
  // the calls themselves.
  EXPECT_THAT(listener->seen, ElementsAreArray({"unloaded", "loaded meadow"}));
}

TEST_F(LevelSystemTest, ADestroyedSystemNoLongerAdvancesOnWins) {
  system->allLeves = MakeLevels(30);
  GameObject* object = system->GetGameObject();
  // From here on the fixture's system and controller pointers refer to destroyed objects and must
  // not be used.
  Object::DestroyImmediate(object);
  log.Clear();
  Win();  // the handler went with DeInitialize: the bus finds nothing stale to skip
  EXPECT_TRUE(log.Entries().empty());

  LevelSystem* fresh = Korvo::GetSystem<LevelSystem>();
  ASSERT_NE(fresh, nullptr);
  // Had the win still been handled and saved, this would read 2.
  EXPECT_EQ(fresh->CurrentLevelNumber(), 1) << "the destroyed system saved its numbers unchanged";
}

}  // namespace
}  // namespace korvo::game::testing
