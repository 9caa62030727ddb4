// The won screen: what its appearance does in which order, and its button.
#include "game/screens/game_won_window.h"

#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "tests/game/screens/screens_fixture.h"

namespace korvo::game::testing {
namespace {

using GameWonWindowTest = ScreensTest;

TEST_F(GameWonWindowTest, AppearanceRunsParticlesFadeHeadlineAnnouncementThenButton) {
  GameWonWindow* window = Shown<GameWonWindow>();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->particles.size(), 2u);
  EXPECT_NE(window->youWin.Get(), window->nextButton.Get());
  EXPECT_NE(window->particles[0].Get(), nullptr) << "the copy's particles, not the template's";

  Frames(1);
  EXPECT_FALSE(window->particles[0]->ActiveSelf());
  EXPECT_FLOAT_EQ(window->backgroundImage->GetColor().a, 0.0f);
  // The fade resets only the alpha, so the red channel must keep the template's value while the
  // background is still transparent.
  EXPECT_FLOAT_EQ(window->backgroundImage->GetColor().r, 0.05f) << "colour kept";
  EXPECT_EQ(window->youWin->LocalScale(), glm::vec3(0.0f));
  EXPECT_EQ(window->nextButton->LocalScale(), glm::vec3(0.0f));

  // One second of game time: particles on; another: headline and fade start.
  Frames(10);
  // Eleven frames are 1.1 s: past the first second, when the particles go on, but short of the
  // second one, so the headline is still at scale zero.
  EXPECT_TRUE(window->particles[0]->ActiveSelf());
  EXPECT_TRUE(window->particles[1]->ActiveSelf());
  EXPECT_EQ(window->youWin->LocalScale(), glm::vec3(0.0f));

  // The announcement comes about 2 s + nextButtonDelay (0.5 s) after the start.
  const int frames = 11 + FramesUntil([&] { return announcements->won > 0; });
  // 2.5 s is 25 frames of 0.1 s. The 11 stands for the frames already run, and the range leaves
  // one frame below and two above for the steps between the waits.
  EXPECT_GE(frames, 24);
  EXPECT_LE(frames, 27);
  EXPECT_EQ(window->nextButton->LocalScale(), glm::vec3(0.0f)) << "the button scales in one frame later";
  EXPECT_GT(window->youWin->LocalScale().x, 0.0f);

  Frames(20);
  EXPECT_TRUE(window->IsVisible());
  EXPECT_EQ(announcements->won, 1);
  EXPECT_NEAR(window->backgroundImage->GetColor().a, GameWonWindow::kBackgroundAlpha, 1e-4f);
  EXPECT_NEAR(window->youWin->LocalScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(window->nextButton->LocalScale().y, 1.0f, 1e-4f);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(GameWonWindowTest, NextButtonBlocksInputAndLoadsTheLevelOncePerShowing) {
  GameWonWindow* window = Shown<GameWonWindow>();
  ASSERT_NE(window, nullptr);
  Frames(40);
  // Appear turns raycast blocking on as well, so it is switched off by hand here. The true
  // expected after the press can then only come from the button.
  window->CanvasGroup()->SetBlocksRaycasts(false);
  const size_t before = Loads();
  Button* next = window->nextButton->GetGameObject()->GetComponent<Button>();
  next->Press();
  next->Press();  // a double press
  EXPECT_TRUE(window->CanvasGroup()->BlocksRaycasts());
  EXPECT_EQ(Loads(), before + 1);

  window->Appear(std::nullopt, std::nullopt);  // the next win shows it again
  Frames(40);
  next->Press();
  EXPECT_EQ(Loads(), before + 2);
}

TEST_F(GameWonWindowTest, MissingPartsAreSkippedWithoutACrash) {
  GameWonWindow* window = Shown<GameWonWindow>();
  ASSERT_NE(window, nullptr);
  // Three kinds of missing part are covered: a headline whose object is destroyed while the window
  // still refers to it, a background reference set to null, and a null entry among valid
  // particles.
  Object::DestroyImmediate(window->youWin->GetGameObject());
  window->backgroundImage = nullptr;
  window->particles.push_back(nullptr);
  // Shown has already begun an appearance. It is cut off here so that the next Appear runs the
  // whole sequence with the parts gone, and the one announcement expected at the end belongs to
  // that second run.
  window->Disappear(std::nullopt, std::nullopt, false);
  Frames(3);
  window->Appear(std::nullopt, std::nullopt);
  Frames(40);
  EXPECT_TRUE(window->IsVisible());
  EXPECT_EQ(announcements->won, 1);
}

}  // namespace
}  // namespace korvo::game::testing
