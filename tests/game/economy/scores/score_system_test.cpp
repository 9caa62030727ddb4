// ScoreSystem: the running score, the persisted final and best scores, and
// the events that announce each change (the new-best notice included).
#include "game/economy/score_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/world/game_object.h"
#include "game/core/events/economy_events.h"
#include "game/economy/scores.h"
#include "tests/game/core/test_systems.h"

namespace korvo::game::testing {
namespace {

/// Keeps a copy of the Scores of every added and new-best record, and counts resets.
class ScoreListener : public Component {
 public:
  // The handlers copy what the event points to, so a record keeps its values for comparison after
  // later changes to the score.
  std::vector<Scores> added;
  std::vector<Scores> newBest;
  int resets = 0;

  // Listening follows the enabled state: the three handlers registered here are the same three
  // that OnDisabled removes. A handler added to one list must be added to the other, or it stays
  // registered for a disabled component.
  void OnEnabled() override {
    EventManager::RegisterHandler<ScoreAddedEvent>(this, &ScoreListener::OnScoreAddedEvent);
    EventManager::RegisterHandler<ScoreNewBestEvent>(this, &ScoreListener::OnScoreNewBestEvent);
    EventManager::RegisterHandler<ScoreResetEvent>(this, &ScoreListener::OnScoreResetEvent);
  }
  void OnDisabled() override {
    EventManager::UnregisterHandler<ScoreAddedEvent>(this, &ScoreListener::OnScoreAddedEvent);
    EventManager::UnregisterHandler<ScoreNewBestEvent>(this, &ScoreListener::OnScoreNewBestEvent);
    EventManager::UnregisterHandler<ScoreResetEvent>(this, &ScoreListener::OnScoreResetEvent);
  }
  void OnScoreAddedEvent(const ScoreAddedEvent& event) { added.push_back(*event.Scores); }
  void OnScoreNewBestEvent(const ScoreNewBestEvent& event) { newBest.push_back(*event.Scores); }
  void OnScoreResetEvent(const ScoreResetEvent&) { ++resets; }
};

// Holds the score system and a listener of the current world. Neither pointer is owned here.
class ScoreSystemTest : public SystemTest {
 protected:
  ScoreSystemTest() { Fresh(); }
  // Looks the system up and creates a listener. It has to run again after Restart, since both
  // pointers were taken from the run before.
  void Fresh() {
    scores = Korvo::GetSystem<ScoreSystem>();
    listener = GameObject::Create("Listener")->AddComponent<ScoreListener>();
  }
  ScoreSystem* scores = nullptr;
  ScoreListener* listener = nullptr;
};

TEST_F(ScoreSystemTest, AddingRaisesTheRecordAndAnnouncesEveryChange) {
  scores->Add(5);
  EXPECT_EQ(scores->CurrentScore(), 5);
  EXPECT_EQ(scores->PreviousScore(), 0);
  // The saved pair is the final score, then the best score.
  EXPECT_EQ(scores->GetSavedScores(), (SavedScores{5, 5}));
  ASSERT_EQ(listener->added.size(), 1u);
  // The four values are the current, previous, final and best score. The next record below shows
  // them apart: after 5 - 10 the current and final scores are 0, while the previous and best
  // scores are 5.
  EXPECT_EQ(listener->added[0], Scores(5, 0, 5, 5));

  // Below zero the score stops at 0; the best score stays where it was.
  scores->Add(-10);
  EXPECT_EQ(scores->CurrentScore(), 0) << "not -5";
  EXPECT_EQ(scores->PreviousScore(), 5);
  EXPECT_EQ(scores->GetSavedScores(), (SavedScores{0, 5}));
  ASSERT_EQ(listener->added.size(), 2u);
  EXPECT_EQ(listener->added[1], Scores(0, 5, 0, 5));
}

TEST_F(ScoreSystemTest, ANewBestIsAnnouncedOnlyWhenTheScoreGoesAboveTheStoredBest) {
  struct Step {
    int amount;
    bool newBest;
  };
  // 0 -> 5 (above 0), -> 3, -> 5 (equal to the best: not new), -> 6 (new).
  const std::vector<Step> steps = {{5, true}, {-2, false}, {2, false}, {1, true}};
  size_t expectedNotices = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.amount);
    scores->Add(step.amount);
    // The flag speaks for the latest Add alone: the step of -2 turns it off again.
    EXPECT_EQ(scores->HasNewBestScore(), step.newBest);
    if (step.newBest) ++expectedNotices;
    // Checked after every step, so a notice sent by the wrong step is caught there. It also
    // guarantees an entry for back() after the loop.
    ASSERT_EQ(listener->newBest.size(), expectedNotices);
  }
  EXPECT_EQ(listener->newBest.back(), Scores(6, 5, 6, 6)) << "the same values as the added record";
  EXPECT_EQ(listener->newBest.back(), listener->added.back());
}

TEST_F(ScoreSystemTest, SettingTheScoreClampsAndSendsNothing) {
  scores->SetCurrentScore(-3);
  EXPECT_EQ(scores->CurrentScore(), 0);
  // NaN compares false with every number, so a plain test for below zero would let it through.
  scores->SetCurrentScore(std::nan(""));
  EXPECT_EQ(scores->CurrentScore(), 0) << "not a number would poison the saved record";
  scores->SetCurrentScore(12.5);
  EXPECT_EQ(scores->CurrentScore(), 12.5);
  // The previous score has no lower limit, unlike the current one.
  scores->SetPreviousScore(-4);
  EXPECT_EQ(scores->PreviousScore(), -4) << "plain";
  // Neither setter announces anything; the listener hears of changes through Add and Reset.
  EXPECT_TRUE(listener->added.empty());
  EXPECT_EQ(listener->resets, 0);
}

TEST_F(ScoreSystemTest, ResetClearsTheBestScoreToo) {
  scores->Add(8);
  scores->Reset();
  EXPECT_EQ(scores->CurrentScore(), 0);
  EXPECT_EQ(scores->PreviousScore(), 0);
  EXPECT_EQ(scores->GetSavedScores(), (SavedScores{0, 0}));
  EXPECT_FALSE(scores->HasNewBestScore());
  EXPECT_EQ(listener->resets, 1);
  scores->Add(1);
  // The first notice came from Add(8). The second comes from Add(1), which beats a best score that
  // is back at 0.
  EXPECT_EQ(listener->newBest.size(), 2u) << "after a reset any score above 0 is a new best";
}

TEST_F(ScoreSystemTest, TheRecordSurvivesARestartAndTheRunningScoreDoesNot) {
  // The score runs 40, then 25, which leaves a final score of 25 beside a best score of 40.
  scores->Add(40);
  scores->Add(-15);
  game->world.App().SetPaused(true);  // the save system writes the file on pause

  // The pause has to come before this, because it is what gets the record written to the file.
  Restart();
  Fresh();
  EXPECT_EQ(scores->GetSavedScores(), (SavedScores{25, 40}));
  EXPECT_EQ(scores->CurrentScore(), 0);
  EXPECT_EQ(scores->PreviousScore(), 0);
  // The running score starts again at 0, so this makes 30, below the stored 40. Had the 25 been
  // carried over, 55 would already be a new best.
  scores->Add(30);
  EXPECT_TRUE(listener->newBest.empty()) << "30 is below the best score of the last run";
  // 30 + 11 = 41 passes the stored 40.
  scores->Add(11);
  EXPECT_EQ(listener->newBest.size(), 1u);
  EXPECT_EQ(log.Count(LogType::Warning), 0) << "the stored record read back with its type";
}

}  // namespace
}  // namespace korvo::game::testing
