// UI tween shortcuts, and steady animated frames that allocate nothing.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace korvo::testing {
namespace {

// Starts tweens on UI components, advances the world at a fixed 60 frames a second and compares
// the values they leave behind. One test covers end values and killing halfway; the other counts
// allocations while a filled window moves and fades, after warm-up frames that are left out of the
// count.
class UiTweensTest : public UiTest {
 protected:
  void RunSeconds(float seconds) {
    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one: 0.6 seconds gives 36 frames.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) world.Frame(1.0 / 60.0);
  }
};

TEST_F(UiTweensTest, ShortcutsAnimateTheirTargetAndStopWithKill) {
  world.SetFixedFrameTime(1.0 / 60.0);
  Canvas* canvas = MakeCanvas();
  RectTransform* strip = MakeRect("Strip", canvas, {200, 50}, {0, -250});
  auto* group = strip->GetGameObject()->AddComponent<CanvasGroup>();
  group->SetAlpha(0.0f);
  Image* image = strip->GetGameObject()->AddComponent<Image>();
  RectTransform* knob = MakeRect("Knob", canvas, {40, 40}, {-110, 7});

  UiTweens::AnchoredMove(strip, {0, 0}, 0.5f);
  UiTweens::Fade(group, 1.0f, 0.5f);
  UiTweens::AnchoredMoveX(knob, -40.0f, 0.5f);
  UiTweens::ColorTo(image, {1, 0, 0, 1}, 0.5f);
  // Outlasts the 0.5 second tweens, so the end values are compared.
  RunSeconds(0.6f);
  EXPECT_NEAR(strip->AnchoredPosition().y, 0.0f, 1e-3f);
  EXPECT_NEAR(group->Alpha(), 1.0f, 1e-4f);
  EXPECT_NEAR(knob->AnchoredPosition().x, -40.0f, 1e-3f);
  EXPECT_FLOAT_EQ(knob->AnchoredPosition().y, 7.0f) << "the x tween leaves y alone";
  EXPECT_EQ(image->GetColor(), Color(1, 0, 0, 1));

  UiTweens::Fade(image, 0.0f, 1.0f);
  UiTweens::AnchoredMove(strip, {0, 300}, 1.0f);
  RunSeconds(0.5f);
  // Kill goes by target and returns how many tweens it stopped. The finished ones no longer count,
  // and the image's fade survives the strip's kill although both components sit on the same
  // object.
  EXPECT_EQ(Tweens::Kill(strip), 1);
  EXPECT_EQ(Tweens::Kill(image), 1);
  // A killed tween leaves its target where it was, without jumping to the end; the alpha must
  // therefore stay strictly between 0 and 1.
  const glm::vec2 stopped = strip->AnchoredPosition();
  const float alpha = image->GetColor().a;
  RunSeconds(0.5f);
  EXPECT_EQ(strip->AnchoredPosition(), stopped);
  EXPECT_EQ(image->GetColor().a, alpha);
  EXPECT_GT(alpha, 0.0f);
  EXPECT_LT(alpha, 1.0f);
  EXPECT_EQ(image->GetColor().r, 1.0f) << "a fade keeps the colour";
}

TEST_F(UiTweensTest, AnimatedAndSteadyFramesAllocateNothing) {
  world.SetFixedFrameTime(1.0 / 60.0);
  Canvas* canvas = MakeCanvas("Canvas", 0, true);
  RectTransform* window = MakeRect("Window", canvas, {600, 600});
  auto* group = window->GetGameObject()->AddComponent<CanvasGroup>();
  for (int i = 0; i < 20; ++i) {
    MakeImage("Image", window, {40, 40}, {i * 20.0f - 200.0f, 0});
    Text* text =
        MakeRect("Label", window, {200, 50}, {0, i * 20.0f - 200.0f})->GetGameObject()->AddComponent<Text>();
    text->SetText("Label");
  }
  Tweens::Reserve(8, 2);
  RunSeconds(0.1f);  // first layout, glyphs, buffers
  // Two seconds outlast the 0.6 run below, so both tweens are still active in every measured
  // frame.
  UiTweens::Fade(group, 0.0f, 2.0f);
  UiTweens::AnchoredMoveX(window, 100.0f, 2.0f);
  // Lets the new tweens run their first frames before counting starts.
  RunSeconds(0.1f);
  AllocationScope scope;
  RunSeconds(0.5f);  // fading and moving: the canvas assembles every frame
  EXPECT_EQ(scope.Allocations(), 0u);
  EXPECT_GT(Ui().Stats().canvasRebuilds, 0);
  EXPECT_EQ(Ui().Stats().graphicRebuilds, 0) << "moving and fading regenerate no quads";
}

}  // namespace
}  // namespace korvo::testing
