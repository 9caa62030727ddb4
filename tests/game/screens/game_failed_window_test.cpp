// The failed screen: the reason picture, the fade, the announcement and retry.
#include "game/screens/game_failed_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/flow/game_state_system.h"
#include "tests/game/screens/screens_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {

using korvo::testing::ExpectedErrors;

using GameFailedWindowTest = ScreensTest;

// One row of the table: the end data to set and the pictures expected to be active afterwards.
// Both pictures start switched off, so false for both means the window turned neither on.
struct ReasonCase {
  const char* name;
  bool withEndData;
  std::optional<std::string> infoText;
  bool spaceShown, timeShown;  // starting from space off, time off
};

TEST_F(GameFailedWindowTest, ReasonPictureFollowsTheEndDataText) {
  korvo::testing::ExpectedAsserts noStates;  // the fixture lists no states: the machine refuses to move
  const ReasonCase cases[] = {
      {"out of space", true, "OUT OF SPACE!", true, false},
      {"out of time", true, "OUT OF TIME!", false, true},
      {"other case is not the same text", true, "out of space!", false, true},
      {"empty text", true, "", false, true},
      {"no text leaves both", true, std::nullopt, false, false},
      {"no end data leaves both", false, std::nullopt, false, false},
  };
  auto* states = Korvo::GetSystem<GameStateSystem>();
  ASSERT_EQ(Korvo::FindSystem<GameStateSystem>(), states);
  GameFailedWindow* window = Windows().ForceGet<GameFailedWindow>();
  ASSERT_NE(window, nullptr);
  for (const ReasonCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one live window, so a picture left on by one row would carry into the next.
    // After "empty text" switches the time picture on, "no text leaves both" would otherwise see
    // it active and fail.
    window->outOfSpaceImage->SetActive(false);
    window->outOfTimeImage->SetActive(false);
    if (c.withEndData) {
      states->GameEndData = GameEndData(GameEndType::Failed, c.infoText);
    } else {
      states->GameEndData.reset();
    }
    window->Appear(std::nullopt, std::nullopt);
    Frames(3);
    EXPECT_EQ(window->outOfSpaceImage->ActiveSelf(), c.spaceShown);
    EXPECT_EQ(window->outOfTimeImage->ActiveSelf(), c.timeShown);
    // With the three frames above this makes 1.3 s, enough for the appearance to complete. An
    // Appear that arrives while another is still running is ignored, so each row has to finish and
    // hide the window before the next one starts.
    Frames(10);
    ASSERT_TRUE(window->IsVisible());
    window->Disappear(std::nullopt, std::nullopt, false);
    Frames(3);
  }
}

TEST_F(GameFailedWindowTest, FadeEndsAtItsValueAndTheAnnouncementComesAfterTheDelay) {
  GameFailedWindow* window = Windows().ForceGet<GameFailedWindow>();
  ASSERT_NE(window, nullptr);
  // Both values are set before Appear so that the sequence runs with them. A delay of 1.0 s is ten
  // frames of 0.1 s.
  window->backgroundFadeValue = 0.8f;
  window->retryButtonDelay = 1.0f;
  window->Appear(std::nullopt, std::nullopt);
  Frames(1);
  EXPECT_FLOAT_EQ(window->backgroundImage->GetColor().a, 0.0f);
  EXPECT_EQ(window->retryButton->LocalScale(), glm::vec3(0.0f));
  // One frame, then retryButtonDelay (10 frames).
  const int frames = 1 + FramesUntil([&] { return announcements->failed > 0; });
  // The count includes the single frame run above. FramesUntil gives up after 200 frames, so an
  // announcement that never comes yields 201 and fails the upper bound instead of hanging.
  EXPECT_GE(frames, 10);
  EXPECT_LE(frames, 13);
  Frames(20);
  EXPECT_EQ(announcements->failed, 1);
  EXPECT_NEAR(window->backgroundImage->GetColor().a, 0.8f, 1e-4f);
  EXPECT_NEAR(window->youLose->LocalScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(window->retryButton->LocalScale().x, 1.0f, 1e-4f);
  // A newly constructed window has the default 0.5, which shows that the alpha of 0.8 reached
  // above came from the assigned field.
  EXPECT_EQ(GameFailedWindow().backgroundFadeValue, 0.5f);
}

TEST_F(GameFailedWindowTest, RetryRaisesTheBlockerAndLoadsTheSameLevelOncePerShowing) {
  GameFailedWindow* window = Windows().ForceGet<GameFailedWindow>();
  ASSERT_NE(window, nullptr);
  GameObject* blocker = window->blockerGameObject.Get();
  ASSERT_NE(blocker, nullptr) << "the shipped screen has its blocker";
  window->Appear(std::nullopt, std::nullopt);
  Frames(30);
  EXPECT_FALSE(blocker->ActiveSelf()) << "down once the screen has appeared";
  // This load puts a known level in the controller's record for the retry to be compared with. It
  // runs before the load count is taken, so it is not counted as a retry.
  system->ConfigureAndLoadLevel();
  const std::string level = controller->loads.back().level->ID();
  const size_t before = Loads();
  Button* retry = window->retryButton->GetGameObject()->GetComponent<Button>();
  // No frame passes between the two presses, so the guard against a second load has to take effect
  // inside the first press.
  retry->Press();
  retry->Press();  // a double press
  EXPECT_TRUE(blocker->ActiveSelf());
  EXPECT_EQ(Loads(), before + 1);
  EXPECT_EQ(controller->loads.back().level->ID(), level);

  // No Disappear comes in between, so Appear itself has to make the button usable again; without
  // that the load count would stay at one more than before.
  window->Appear(std::nullopt, std::nullopt);  // the next failure shows it again
  Frames(30);
  retry->Press();
  EXPECT_EQ(Loads(), before + 2);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

}  // namespace
}  // namespace korvo::game::testing
