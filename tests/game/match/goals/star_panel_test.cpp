// Stars: the persisted count and the counter that flies a star per combo
// point of a merge, and one per minute left, counting each on arrival.
#include "game/match/star_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "engine/world/time.h"
#include "game/save/save_system.h"
#include "tests/game/match/goals/goals_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {

using korvo::testing::ExpectedErrors;

using ::testing::ElementsAre;

class StarPanelTest : public GoalsTest {
 protected:
  static constexpr double kFine = 0.01;  // seconds per frame here, so the 0.05 s gap is whole frames

  StarPanelTest() {
    stars = Korvo::GetSystem<StarSystem>();
    panel = MakeStarPanel();
    stars->StarCountChangeAction.ConnectPermanently([this](int count) {
      arrivals.push_back(Time::TimeSinceStart() - start);
      counts.push_back(count);
    });
  }

  void FineSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFine)); ++i) game->world.Frame(kFine);
  }
  std::string Label() const { return panel->starCountText->GetText(); }

  StarSystem* stars = nullptr;
  StarPanel* panel = nullptr;
  double start = 0.0;
  std::vector<double> arrivals;
  std::vector<int> counts;
};

TEST_F(StarPanelTest, AMergeWithComboThreeSendsThreeStarsCountedOneByOneAsTheyLand) {
  ExpectedErrors noUiCamera{{"the scene needs a camera tagged 'UICamera'"}};  // the fixture has none
  game->world.SetFixedFrameTime(kFine);
  EXPECT_EQ(Label(), "0");
  start = Time::TimeSinceStart();
  MatchCompleteEvent::Create(3, {}, glm::vec3(1, 4, 0), 11).Send();
  FineSeconds(0.65);
  EXPECT_TRUE(counts.empty()) << "nothing is counted at the launch";
  FineSeconds(0.4);
  EXPECT_THAT(counts, ElementsAre(1, 2, 3));
  ASSERT_EQ(arrivals.size(), 3u);
  // Launched at 0, 0.1 and 0.15 s; each flight lasts 0.7 s.
  EXPECT_NEAR(arrivals[0], 0.7, 0.011);
  EXPECT_NEAR(arrivals[1], 0.8, 0.011);
  EXPECT_NEAR(arrivals[2], 0.85, 0.011);
  EXPECT_EQ(stars->StarCount(), 3);
  EXPECT_EQ(Label(), "3");
}

TEST_F(StarPanelTest, AStarForTimeLeftFliesFromItsRectangleBroughtToTheFront) {
  RectTransform* clock = Rect("Clock", canvas);
  Rect("Later", canvas);  // a sibling after the clock
  GiveExtraTimeStarsEvent::Create(clock).Send();
  EXPECT_EQ(clock->GetTransform()->Parent()->GetChild(canvas->ChildCount() - 1), clock);
  Seconds(0.66);
  EXPECT_EQ(stars->StarCount(), 0);
  Seconds(0.06);
  EXPECT_EQ(stars->StarCount(), 1);
  EXPECT_EQ(Label(), "1");
}

TEST_F(StarPanelTest, ADisabledPanelSendsNoStarsAndStopsFollowingTheCount) {
  panel->GetGameObject()->SetActive(false);
  Merge(11, 2);
  Seconds(1.0);
  EXPECT_EQ(stars->StarCount(), 0);
  stars->AddStar(4);
  EXPECT_NE(Label(), "4");
  panel->GetGameObject()->SetActive(true);
  EXPECT_EQ(Label(), "4") << "the current count when enabled";
}

TEST_F(StarPanelTest, AddAndSpendTellTheListenersTheNewCountWithoutClampingAtZero) {
  stars->AddStar(5);
  stars->SpendStar(7);
  EXPECT_EQ(stars->StarCount(), -2);
  stars->AddStar(INT_MAX);
  stars->AddStar(INT_MAX);  // held at the top instead of wrapping
  EXPECT_EQ(stars->StarCount(), INT_MAX);
  EXPECT_THAT(counts, ElementsAre(5, -2, INT_MAX - 2, INT_MAX));
  EXPECT_EQ(Label(), std::to_string(INT_MAX));
}

TEST_F(StarPanelTest, TheCountIsStoredUnderItsKeyAndSurvivesARestart) {
  stars->AddStar(7);
  game->world.App().SetPaused(true);  // pausing saves
  EXPECT_EQ(Korvo::GetSystem<SaveSystem>()->SaveData().at("Korvo.StarSystem.StarCount"), SerialValue::Int(7));
  Restart();
  EXPECT_EQ(Korvo::GetSystem<StarSystem>()->StarCount(), 7);
}

}  // namespace
}  // namespace korvo::game::testing
