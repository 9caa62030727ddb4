// InfoTutorial and its card: dismissed by its button, and IsDissappered stays set.
#include "game/ui/tutorials/info_tutorial.h"

#include <gtest/gtest.h>

#include "tests/game/ui/tutorials/tutorial_fixture.h"

namespace korvo::game::testing {
namespace {

TEST_F(TutorialTest, TheCardButtonDismissesTheInfoTutorialForTheRestOfTheRun) {
  InfoTutorial* info = ShowFully<InfoTutorial>();
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->IsDissappered());
  Button* ok = info->GetGameObject()->GetComponentInChildren<Button>(false);
  ASSERT_NE(ok, nullptr);
  ok->Press();
  EXPECT_TRUE(info->IsDissappered());
  EXPECT_TRUE(info->IsDisappearing());
  FramesUntil([&] { return !info->GetGameObject()->ActiveSelf(); });
  EXPECT_EQ(Pooled<InfoTutorial>(), 1);

  // The same copy shown again still reads as dismissed.
  EXPECT_EQ(ShowFully<InfoTutorial>(), info);
  EXPECT_TRUE(info->IsVisible());
  EXPECT_TRUE(info->IsDissappered());
}

TEST_F(TutorialTest, TheInfoCardTakesTapsOnTheScreenSoOnlyItsButtonClosesIt) {
  InfoTutorial* info = ShowFully<InfoTutorial>();
  ASSERT_NE(info, nullptr);
  // The card dims the whole screen and its dimmer is a raycast target: touch
  // input sees every touch as over the UI and passes none on.
  auto* dimmer = info->GetTransform()->Children().front()->GetGameObject()->GetComponent<Image>();
  ASSERT_NE(dimmer, nullptr);
  EXPECT_TRUE(dimmer->RaycastTarget());
  EXPECT_TRUE(info->CanvasGroup()->BlocksRaycasts());
  // Hidden, it lets every touch through.
  info->Dissapear();
  FramesUntil([&] { return !info->GetGameObject()->ActiveSelf(); });
  EXPECT_FALSE(info->CanvasGroup()->BlocksRaycasts());
}

}  // namespace
}  // namespace korvo::game::testing
