// The toast strip: fade in, hold, fade out while sliding up; a second message restarts it.
#include "game/screens/toast_message_window.h"

#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "tests/game/screens/screens_fixture.h"

namespace korvo::game::testing {
namespace {

using ToastMessageWindowTest = ScreensTest;

TEST_F(ToastMessageWindowTest, StripFadesInHoldsFadesOutAndSlidesUp) {
  ToastMessageWindow* toast = Shown<ToastMessageWindow>();
  ASSERT_NE(toast, nullptr);
  Frames(2);
  toast->ShowPanel("Ad is not ready!");
  EXPECT_EQ(toast->toastText->GetText(), "Ad is not ready!");
  // No frame has run since ShowPanel, so the call itself has to put the strip at its start: fully
  // transparent and 250 units below its resting place.
  EXPECT_FLOAT_EQ(toast->textCanvasGroup->Alpha(), 0.0f);
  EXPECT_EQ(toast->textPanelRectTransform->AnchoredPosition(), glm::vec2(0, -250));
  // 0.3 s is past the 0.1 s fade in and inside the 1.2 s hold, so the alpha is full while the
  // slide is still between its ends.
  Frames(3);
  EXPECT_FLOAT_EQ(toast->textCanvasGroup->Alpha(), 1.0f);
  const float y = toast->textPanelRectTransform->AnchoredPosition().y;
  EXPECT_GT(y, -250.0f);
  EXPECT_LT(y, 0.0f);
  // Fifteen frames since the message are 1.5 s, just past the 1.4 s the three phases take
  // together.
  Frames(12);
  EXPECT_FLOAT_EQ(toast->textCanvasGroup->Alpha(), 0.0f) << "0.1 + 1.2 + 0.1 s";
  Frames(8);
  EXPECT_EQ(toast->textPanelRectTransform->AnchoredPosition(), glm::vec2(0, 0));
  EXPECT_TRUE(toast->IsVisible()) << "only the strip fades";
}

TEST_F(ToastMessageWindowTest, SecondMessageRestartsTheStripAndDisablingStopsIt) {
  ToastMessageWindow* toast = Shown<ToastMessageWindow>();
  ASSERT_NE(toast, nullptr);
  Frames(2);
  toast->ShowPanel("first");
  Frames(8);
  toast->ShowPanel("second");
  EXPECT_EQ(toast->toastText->GetText(), "second");
  EXPECT_FLOAT_EQ(toast->textCanvasGroup->Alpha(), 0.0f);
  EXPECT_EQ(toast->textPanelRectTransform->AnchoredPosition(), glm::vec2(0, -250));
  // This is 1.2 s into the second message, still in its hold, but 2.0 s after the first, whose
  // fade out would have begun at 1.3 s. Full alpha thus shows that the first sequence was stopped.
  Frames(12);
  EXPECT_FLOAT_EQ(toast->textCanvasGroup->Alpha(), 1.0f) << "the first sequence no longer fades it out";

  toast->GetGameObject()->SetActive(false);
  // Both tweens must end with the deactivation, and the alpha must stay where it was. Completing
  // the sequence would have jumped it to 0.
  EXPECT_FALSE(Tweens::IsTweening(toast->textCanvasGroup.Get()));
  EXPECT_FALSE(Tweens::IsTweening(toast->textPanelRectTransform.Get()));
  EXPECT_FLOAT_EQ(toast->textCanvasGroup->Alpha(), 1.0f) << "stopped, not completed";
}

TEST_F(ToastMessageWindowTest, UnassignedPartsDoNotCrash) {
  ToastMessageWindow* toast = Shown<ToastMessageWindow>();
  ASSERT_NE(toast, nullptr);
  // The parts are removed in stages: without the canvas group the text must still be written, and
  // with no part left the call has nothing to show. The frames at the end give any tween that was
  // started a chance to run.
  toast->textCanvasGroup = nullptr;
  toast->ShowPanel("only text");
  EXPECT_EQ(toast->toastText->GetText(), "only text");
  toast->toastText = nullptr;
  toast->textPanelRectTransform = nullptr;
  toast->ShowPanel("nothing");
  Frames(3);
}

}  // namespace
}  // namespace korvo::game::testing
