// Hand tutorials end at the player's first touch on the scene once they are
// visible, and go back to the pool.
#include <gtest/gtest.h>

#include "engine/input/touch_input.h"
#include "game/device/input_system.h"
#include "tests/game/ui/tutorials/tutorial_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {

template <class T>
class TouchEndsTutorialTest : public TutorialTest {};

using TouchEndedTypes =
    ::testing::Types<TapHandTutorial, SwipeHandTutorial, EightSlideHandTutorial, CameraMovementTutorial>;
TYPED_TEST_SUITE(TouchEndsTutorialTest, TouchEndedTypes);

TYPED_TEST(TouchEndsTutorialTest, OnlyOnceVisibleThenItFadesOutAndReturnsToThePool) {
  TypeParam* tutorial = this->template Show<TypeParam>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->GetTransform()->Parent(), this->safeArea);
  EXPECT_TRUE(tutorial->IsAppearing());
  this->TouchScene();
  this->Frames(1);
  EXPECT_TRUE(tutorial->IsAppearing()) << "a touch during the appearance is ignored";

  this->Frames(6);  // visible, faded in, looping
  ASSERT_TRUE(tutorial->IsVisible());
  EXPECT_FLOAT_EQ(tutorial->CanvasGroup()->Alpha(), 1.0f);
  this->TouchScene();
  EXPECT_EQ(this->TouchListeners(), 0u) << "one touch ends it; it stops listening";
  EXPECT_TRUE(tutorial->IsDisappearing());
  const int frames = this->FramesUntil([&] { return !tutorial->GetGameObject()->ActiveSelf(); });
  EXPECT_LE(frames, 5) << "two frames of the base routine, then a 0.15 s fade";
  EXPECT_FALSE(tutorial->IsVisible());
  EXPECT_FLOAT_EQ(tutorial->CanvasGroup()->Alpha(), 0.0f);
  EXPECT_EQ(this->template Pooled<TypeParam>(), 1);

  // Shown again: the same copy, from the pool, and a touch ends it again.
  EXPECT_EQ(this->template ShowFully<TypeParam>(), tutorial);
  EXPECT_TRUE(tutorial->IsVisible());
  this->TouchScene();
  this->FramesUntil([&] { return !tutorial->GetGameObject()->ActiveSelf(); });
  EXPECT_EQ(this->template Pooled<TypeParam>(), 1);
  EXPECT_EQ(this->log.Count(LogType::Error) + this->log.Count(LogType::Warning), 0);
}

TEST_F(TutorialTest, ALevelUnloadStopsTheTutorialHearingTouchesWithoutHidingIt) {
  TapHandTutorial* tutorial = ShowFully<TapHandTutorial>();
  ASSERT_NE(tutorial, nullptr);
  LevelUnloadedEvent::Create().Send();
  TouchScene();
  Frames(3);
  EXPECT_TRUE(tutorial->IsVisible());
  EXPECT_FALSE(tutorial->IsDisappearing());

  LevelLoadedEvent::Create(nullptr).Send();
  TouchScene();
  EXPECT_TRUE(tutorial->IsDisappearing()) << "the next level load listens again";
}

TEST_F(TutorialTest, ATouchOnTheUiIsNotPassedOnAndLeavesTheTutorial) {
  korvo::testing::ExpectedAsserts noStates;  // the first touch asks a machine that lists no states
  // Screen pixels: everything above y = 500 is a button.
  TouchInput::Current().SetOverUiTest([](glm::vec2 point) { return point.y > 500.0f; });
  Korvo::GetSystem<InputSystem>();
  LevelLoadedEvent::Create(nullptr).Send();  // input on
  TapHandTutorial* tutorial = ShowFully<TapHandTutorial>();
  ASSERT_NE(tutorial, nullptr);

  TouchInput::Current().InjectDown(0, {100.0f, 600.0f});
  Frames(1);
  TouchInput::Current().InjectUp(0, {100.0f, 600.0f});
  Frames(1);
  EXPECT_TRUE(tutorial->IsVisible());
  EXPECT_FALSE(tutorial->IsDisappearing());

  TouchInput::Current().InjectDown(0, {100.0f, 100.0f});
  Frames(1);
  EXPECT_TRUE(tutorial->IsDisappearing() || !tutorial->IsVisible());
}

// A touch that lands while a hide is under way (IsVisible holds until its end)
// must not cut the disappearance short: the copy would stay "disappearing"
// for good, never return to the pool, and ForceGet would hand it out forever.
TEST_F(TutorialTest, ATouchDuringAHideLetsTheHideFinish) {
  TapHandTutorial* tutorial = ShowFully<TapHandTutorial>();
  ASSERT_NE(tutorial, nullptr);
  tutorials->Hide<TapHandTutorial>();
  ASSERT_TRUE(tutorial->IsDisappearing());
  ASSERT_TRUE(tutorial->IsVisible());
  TouchScene();
  FramesUntil([&] { return !tutorial->GetGameObject()->ActiveSelf(); }, 10);
  EXPECT_FALSE(tutorial->IsDisappearing());
  EXPECT_FALSE(tutorial->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Pooled<TapHandTutorial>(), 1);
}

}  // namespace
}  // namespace korvo::game::testing
