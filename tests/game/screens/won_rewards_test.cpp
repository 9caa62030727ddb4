// What the won screen shows was earned: the play screen's tally of the
// level's stars, and the counts that run up to them on the won screen. A
// count always ends on the exact value, whether it runs out, is skipped by
// a tap, or its screen goes away.
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/core/events/match_events.h"
#include "game/screens/count_up_label.h"
#include "game/screens/game_won_window.h"
#include "game/screens/level_star_tally.h"
#include "tests/game/screens/screens_fixture.h"
#include "tests/support/counting_allocator.h"

namespace korvo::game::testing {
namespace {

class WonRewardsTest : public ScreensTest {
 protected:
  CountUpLabel* MakeCount() {
    GameObject* object = GameObject::Create("Count");
    auto* count = object->AddComponent<CountUpLabel>();
    count->label = object->AddComponent<Text>();
    return count;
  }
  static std::string Label(const CountUpLabel& count) { return std::string(count.label->GetText()); }

  /// One attempt at a level on the play screen: merges at these combo values, then stars for time.
  void PlayLevel(std::initializer_list<int> combos, int timeStars) {
    GamePlayWindow* play = Shown<GamePlayWindow>();
    ASSERT_NE(play, nullptr);
    play->GetGameObject()->SetActive(true);
    Frames(2);
    for (int combo : combos) MatchCompleteEvent::Create(combo, {}, glm::vec3(0.0f), 1).Send();
    for (int i = 0; i < timeStars; ++i) GiveExtraTimeStarsEvent::Create(nullptr).Send();
    play->GetGameObject()->SetActive(false);  // the playing state hides it as the won state starts
  }
  /// The won screen appearing, active again after an earlier showing was hidden.
  GameWonWindow* ShowWon() {
    GameWonWindow* won = Windows().ForceGet<GameWonWindow>();
    if (!won) return nullptr;
    won->GetGameObject()->SetActive(true);
    won->Appear(std::nullopt, std::nullopt);
    return won;
  }
};

TEST_F(WonRewardsTest, CountRisesStepByStepAndEndsOnTheExactValue) {
  for (int value : {0, 1, 7, 45, 1000}) {
    SCOPED_TRACE(value);
    CountUpLabel* count = MakeCount();
    count->Play(value, 0.2f);
    EXPECT_EQ(Label(*count), "+0") << "zero until the count starts";
    int last = 0;
    for (int frame = 0; frame < 12; ++frame) {
      Frames(1);
      EXPECT_GE(count->Shown(), last) << "never backwards";
      EXPECT_LE(count->Shown(), value) << "never past the value";
      last = count->Shown();
    }
    EXPECT_FALSE(count->IsCounting());
    EXPECT_EQ(count->Shown(), value);
    EXPECT_EQ(Label(*count), "+" + std::to_string(value));
  }
}

TEST_F(WonRewardsTest, FramesOfACountAllocateNothing) {
  Tweens::Reserve(250, 100);  // as the app settings do
  CountUpLabel* count = MakeCount();
  count->prefix = "+";
  count->Play(123456, 0.0f);
  Frames(1);
  for (int frame = 0; frame < 4; ++frame) {
    korvo::testing::AllocationScope scope;
    Frames(1);
    EXPECT_EQ(scope.Allocations(), 0u) << "frame " << frame;
  }
  EXPECT_TRUE(count->IsCounting());
}

TEST_F(WonRewardsTest, FinishedOrDisabledCountJumpsToItsValueAndStaysThere) {
  const struct {
    const char* how;
    void (*end)(CountUpLabel&);
  } endings[] = {{"finished", [](CountUpLabel& count) { count.Finish(); }},
                 {"disabled", [](CountUpLabel& count) { count.GetGameObject()->SetActive(false); }}};
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.how);
    CountUpLabel* count = MakeCount();
    count->Play(45, 0.0f);
    Frames(2);
    ASSERT_TRUE(count->IsCounting());
    ASSERT_LT(count->Shown(), 45) << "still on its way";
    ending.end(*count);
    EXPECT_EQ(Label(*count), "+45");
    count->GetGameObject()->SetActive(true);
    Frames(10);
    EXPECT_EQ(Label(*count), "+45") << "no late step of the stopped count";
  }
}

TEST_F(WonRewardsTest, WonScreenCountsUpToWhatThisAttemptEarned) {
  // A first attempt that earned more must not leak into the next one's tally.
  PlayLevel({2, 3}, 4);
  PlayLevel({0, 1, 2, 3}, 2);
  GameWonWindow* won = ShowWon();
  ASSERT_NE(won, nullptr);
  ASSERT_NE(won->starsCountUp.Get(), nullptr);
  ASSERT_NE(won->timeBonusCountUp.Get(), nullptr);
  Frames(5);
  EXPECT_EQ(Label(*won->starsCountUp), "+0") << "nothing before the headline";
  EXPECT_EQ(Label(*won->timeBonusCountUp), "+0");
  // An object that was still flying when the goals were met merges after the win.
  MatchCompleteEvent::Create(4, {}, glm::vec3(0.0f), 1).Send();
  Frames(40);
  EXPECT_EQ(Label(*won->starsCountUp), "+10") << "one star per combo step of each merge, none for combo 0";
  EXPECT_EQ(Label(*won->timeBonusCountUp), "+2");
}

TEST_F(WonRewardsTest, TapOrNextShowsTheEndValuesAtOnce) {
  const struct {
    const char* how;
    void (*press)(GameWonWindow&);
  } presses[] = {
      {"tap beside the button",
       [](GameWonWindow& won) {
         GameObject* area = won.GetTransform()->Find("SkipArea")->GetGameObject();
         area->GetComponent<Button>()->Press();
       }},
      {"next", [](GameWonWindow& won) { won.nextButton->GetGameObject()->GetComponent<Button>()->Press(); }}};
  for (const auto& press : presses) {
    SCOPED_TRACE(press.how);
    PlayLevel({5, 6, 7}, 3);
    GameWonWindow* won = ShowWon();
    ASSERT_NE(won, nullptr);
    // Into the counts: 2 s to the headline, then the stars start.
    FramesUntil([&] { return won->starsCountUp->Shown() > 0; });
    ASSERT_TRUE(won->starsCountUp->IsCounting());
    ASSERT_LT(won->starsCountUp->Shown(), 18);
    press.press(*won);
    EXPECT_EQ(Label(*won->starsCountUp), "+18");
    EXPECT_EQ(Label(*won->timeBonusCountUp), "+3");
    won->GetGameObject()->SetActive(false);
  }
}

}  // namespace
}  // namespace korvo::game::testing
