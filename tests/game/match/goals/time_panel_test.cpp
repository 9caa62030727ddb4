// The level clock: set at the level load, counting from the playing event,
// frozen by the settings pop-up, failing at zero, and turning the minutes
// left into stars before the win.
#include "game/match/time_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/world/time.h"
#include "game/core/events/interface_events.h"
#include "game/flow/bonus_level_data.h"
#include "tests/game/match/goals/goals_fixture.h"

namespace korvo::game::testing {
namespace {

using ::testing::ElementsAre;

/// The clock's text at every star it hands out, and the frame of every win.
class ClockWatcher : public Component {
 public:
  // Must be set before the first star event, because OnStar reads its label.
  Ref<TimePanel> clock;
  std::vector<std::string> textAtStar;
  std::vector<int64_t> starFrames;
  std::vector<int64_t> wonFrames;
  std::vector<Ref<RectTransform>> sources;
  void OnEnabled() override {
    EventManager::RegisterHandler<GiveExtraTimeStarsEvent>(this, &ClockWatcher::OnStar);
    EventManager::RegisterHandler<GameWonEvent>(this, &ClockWatcher::OnWon);
  }
  void OnDisabled() override {
    EventManager::UnregisterHandler<GiveExtraTimeStarsEvent>(this, &ClockWatcher::OnStar);
    EventManager::UnregisterHandler<GameWonEvent>(this, &ClockWatcher::OnWon);
  }
  // Runs while the event is being sent, so it records the label as it stands when the star goes
  // out, not at the end of the frame.
  void OnStar(const GiveExtraTimeStarsEvent& event) {
    textAtStar.push_back(clock->timeText->GetText());
    starFrames.push_back(Time::FrameCount());
    sources.push_back(event.from);
  }
  void OnWon(const GameWonEvent&) { wonFrames.push_back(Time::FrameCount()); }
};

class TimePanelTest : public GoalsTest {
 protected:
  TimePanelTest() {
    clock = MakeTimePanel();
    watcher = GameObject::Create("Watcher")->AddComponent<ClockWatcher>();
    watcher->clock = clock;
  }

  // The duration is written before the event goes out, since the clock takes its time while
  // handling the load: tests read the new label right after this call, with no frame between.
  void LoadLevel(float duration = 90.0f) {
    CurrentLevelData()->levelDuration = duration;
    LevelLoadedEvent::Create(levels->CurrentLevel()).Send();
  }
  std::string Shown() const { return clock->timeText->GetText(); }
  float Alpha() const { return clock->GetComponent<CanvasGroup>()->Alpha(); }
  bool RestartShown() const { return clock->restartButton->GetGameObject()->ActiveSelf(); }

  TimePanel* clock = nullptr;
  ClockWatcher* watcher = nullptr;
};

// After StartGame the steps add up to 1.02 + 88 + 1.04 = 90.06 s, three 0.02 s frames past the
// duration. The extra hundredths carry each check just beyond a whole second, so the label has
// already changed when it is read.
TEST_F(TimePanelTest, NinetySecondsShow0130CountFromThePlayingEventAndFailOutOfTime) {
  LoadLevel(90.0f);
  EXPECT_EQ(Shown(), "01:30");
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(RestartShown());
  Frames(1);
  EXPECT_EQ(Alpha(), 1.0f) << "shown a frame after the load";
  EXPECT_TRUE(RestartShown());
  Seconds(5.0);
  EXPECT_EQ(Shown(), "01:30") << "no counting before the first touch";

  gameState->StartGame();
  Seconds(1.02);
  EXPECT_EQ(Shown(), "01:29");
  Seconds(88.0);
  EXPECT_EQ(Shown(), "00:01");
  EXPECT_TRUE(gameState->IsGamePlaying());
  Seconds(1.04);
  EXPECT_TRUE(gameState->IsGameFailed());
  ASSERT_TRUE(gameState->GameEndData.has_value());
  EXPECT_EQ(gameState->GameEndData->GameEndType, GameEndType::Failed);
  EXPECT_EQ(gameState->GameEndData->InfoText, "OUT OF TIME!");
  EXPECT_EQ(Shown(), "00:00");
  EXPECT_FALSE(RestartShown()) << "hidden when the game ends";
}

TEST_F(TimePanelTest, FramesThatEndPastASecondDoNotStretchTheLevel) {
  // 0.07 s frames: each second ends 0.05 s into a frame.
  game->world.SetFixedFrameTime(0.07);
  LoadLevel(80.0f);
  game->world.Frame(0.07);
  gameState->StartGame();
  // Passing one second takes 15 frames, or 1.05 s. A clock that started each second afresh at the
  // frame's end would need 80 * 1.05 = 84 s, far outside the tolerance below, so the overshoot has
  // to carry over. The 90 s bound ends the loop if the level never fails.
  const double started = Time::TimeSinceStart();
  while (gameState->IsGamePlaying() && Time::TimeSinceStart() - started < 90.0) game->world.Frame(0.07);
  EXPECT_TRUE(gameState->IsGameFailed());
  EXPECT_NEAR(Time::TimeSinceStart() - started, 80.0, 0.15) << "a frame to the last tick, one to the fail";
}

TEST_F(TimePanelTest, TheSettingsPopUpFreezesTheClockWhileItsEventsSayItIsOpen) {
  LoadLevel(90.0f);
  gameState->StartGame();
  Seconds(10.02);
  EXPECT_EQ(Shown(), "01:20");
  SettingsPopupEnabledEvent::Create();
  Seconds(10.0);
  EXPECT_EQ(Shown(), "01:20");
  SettingsPopupDisabledEvent::Create();
  Seconds(1.0);
  EXPECT_EQ(Shown(), "01:19");
  // The ten frozen seconds are added to the level: it fails at about 100 s, not 90 s.
  Seconds(78.0);
  // Counted time is 10.02 + 1 + 78 = 89.02 s without the frozen ten, so the level still runs; the
  // next 1.1 s takes it past 90.
  EXPECT_TRUE(gameState->IsGamePlaying());
  Seconds(1.1);
  EXPECT_TRUE(gameState->IsGameFailed());
}

TEST_F(TimePanelTest, GoalsMetWith125AndAHalfSecondsLeftGiveTwoStarsThenTheWin) {
  StarPanel* stars = MakeStarPanel();
  StarSystem* starSystem = Korvo::GetSystem<StarSystem>();
  LoadLevel(125.5f);
  gameState->StartGame();
  Frames(1);
  const int64_t start = Time::FrameCount();
  MatchStateCompleteEvent::Create().Send();
  EXPECT_THAT(watcher->textAtStar, ElementsAre("01:05"));
  Seconds(0.1);
  EXPECT_THAT(watcher->textAtStar, ElementsAre("01:05", "00:05"));
  EXPECT_THAT(watcher->starFrames, ElementsAre(start, start + 5)) << "0.1 s apart";
  EXPECT_EQ(watcher->sources[0].Get(), clock->GetComponent<RectTransform>());
  Seconds(0.1);
  EXPECT_EQ(Shown(), "00:00");
  EXPECT_TRUE(watcher->wonFrames.empty());
  Frames(1);
  EXPECT_THAT(watcher->wonFrames, ElementsAre(start + 11)) << "a frame after the clock reads 00:00";
  EXPECT_TRUE(gameState->IsGameWon());
  EXPECT_EQ(gameState->GameEndData, GameEndData(GameEndType::Won, std::nullopt));
  EXPECT_EQ(clock->RemainingStarCount(), 0);

  Seconds(1.0);  // the stars from the clock land
  EXPECT_EQ(starSystem->StarCount(), 2);
  EXPECT_EQ(stars->starCountText->GetText(), "2");
}

// With no full minute there is no star to wait for: the label drops to zero inside Send, yet the
// win still comes on the next frame.
TEST_F(TimePanelTest, LessThanAMinuteLeftGivesNoStarAndWinsAFrameLater) {
  LoadLevel(59.0f);
  gameState->StartGame();
  MatchStateCompleteEvent::Create().Send();
  EXPECT_TRUE(watcher->textAtStar.empty());
  EXPECT_EQ(Shown(), "00:00");
  Frames(1);
  EXPECT_TRUE(gameState->IsGameWon());
}

// 150 s give stars at frames 0 and 5 and the win at frame 11. The second event arrives at frame 2,
// amid the conversion, and the third after the win; neither may start another.
TEST_F(TimePanelTest, GoalsMetAgainOrAfterTheEndNeverGiveStarsOrWinTwice) {
  LoadLevel(150.0f);
  gameState->StartGame();
  MatchStateCompleteEvent::Create().Send();
  Frames(2);
  MatchStateCompleteEvent::Create().Send();  // a merge still under way met the goals again
  Seconds(1.0);
  MatchStateCompleteEvent::Create().Send();
  Seconds(1.0);
  EXPECT_EQ(watcher->textAtStar.size(), 2u);
  EXPECT_EQ(watcher->wonFrames.size(), 1u);
  EXPECT_EQ(gameState->GamesWon(), 1);

  // Out of time first: a merge that lands afterwards does not turn the loss into a win.
  LoadLevel(1.0f);
  gameState->StartGame();
  Seconds(1.1);
  ASSERT_TRUE(gameState->IsGameFailed());
  MatchStateCompleteEvent::Create().Send();
  Seconds(0.5);
  EXPECT_TRUE(gameState->IsGameFailed());
  // The watcher is not cleared between levels, so this one win is still the first level's.
  EXPECT_EQ(watcher->wonFrames.size(), 1u);
}

// 250 s hold four full minutes. Two stars have left by 0.1 s, so the load finds two still owed and
// adds them without a flight. The second of waiting afterwards would be long enough for the old
// conversion to finish and win, had it survived.
TEST_F(TimePanelTest, ALevelLoadedWhileStarsAreHandedOutEndsTheConversionWithoutAWin) {
  LoadLevel(250.0f);
  gameState->StartGame();
  MatchStateCompleteEvent::Create().Send();  // four stars, 0.1 s apart
  Seconds(0.1);
  ASSERT_EQ(watcher->textAtStar.size(), 2u);
  LoadLevel(90.0f);  // the restart button, pressed while the stars flew
  EXPECT_EQ(Korvo::GetSystem<StarSystem>()->StarCount(), 2) << "the two not handed out are added at once";
  Seconds(1.0);
  EXPECT_EQ(watcher->textAtStar.size(), 2u);
  EXPECT_TRUE(watcher->wonFrames.empty());
  EXPECT_EQ(Shown(), "01:30");
  // The new level converts its own time once its goals are met.
  gameState->StartGame();
  MatchStateCompleteEvent::Create().Send();
  // 90 s give one star at once, zero after five frames and the win on the sixth, with one frame to
  // spare.
  Frames(7);
  EXPECT_EQ(watcher->textAtStar.size(), 3u);
  EXPECT_EQ(watcher->wonFrames.size(), 1u);
}

TEST_F(TimePanelTest, ALevelThatIsNotANormalLevelKeepsThePreviousTime) {
  LoadLevel(75.0f);
  EXPECT_EQ(Shown(), "01:15");
  levels->allLeves->Levels[6] = std::make_shared<BonusLevelData>();
  UseLevel(6);
  // Sent directly because LoadLevel would write a new duration first.
  LevelLoadedEvent::Create(levels->CurrentLevel()).Send();
  EXPECT_EQ(clock->TimeLeft(), 75.0f);
  EXPECT_EQ(Shown(), "01:15");
}

TEST_F(TimePanelTest, TheLabelShowsMinutesAndWholeSecondsOfTheTimeSpan) {
  struct Case {
    float seconds;
    const char* shown;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  // Hours are left out, so 3600 s shows 00:00 and 3661 s shows 01:01. Fractions are cut, but only
  // after a fine rounding: 59.5 stays at 59, while 59.9996 becomes a full minute. Negative and NaN
  // times show zero.
  for (const Case c :
       {Case{75.0f, "01:15"}, Case{59.5f, "00:59"}, Case{59.9996f, "01:00"}, Case{3600.0f, "00:00"},
        Case{3661.0f, "01:01"}, Case{0.0f, "00:00"}, Case{-5.0f, "00:00"}, Case{nan, "00:00"}}) {
    clock->SetTimeText(c.seconds);
    EXPECT_EQ(Shown(), c.shown) << c.seconds;
  }
  clock->SetTimeText(infinity);  // no overflow in the rounding
  EXPECT_EQ(Shown().size(), 5u);
}

}  // namespace
}  // namespace korvo::game::testing
