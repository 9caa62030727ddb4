// Headless pictures of the tap tutorial mid-press and of the info card,
// written as PNG files (paths in the test output) for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/render/window.h"
#include "tests/game/ui/tutorials/tutorial_fixture.h"
#include "tests/support/screen_pictures.h"

namespace korvo::game::testing {
namespace {

class TutorialPicturesTest : public TutorialTest {
 protected:
  static constexpr int kWidth = 270;  // a quarter of the 1080 x 1920 reference
  static constexpr int kHeight = 480;
  static constexpr Color32 kBackground{90, 110, 140, 255};

  void SetUp() override {
    const std::string error = pictures.Open(game->world, "korvo_tutorials", kBackground);
    ASSERT_TRUE(error.empty()) << error;
    // Textures upload when they are made: the pictures need the context first.
    tutorials->handTutorialPrefabs = BuildTutorialTemplates();
  }

  void Picture(const std::string& name) {
    pictures.Picture(game->world, name, [this] { Frames(1); });
  }
  Color32 At(float x, float y) const { return pictures.At({x, y}); }
  static bool Bright(Color32 c) { return c.r > 220 && c.g > 220 && c.b > 210; }
  static bool Dark(Color32 c) { return c.r < 70 && c.g < 70 && c.b < 80; }

  korvo::testing::ScreenPictures pictures{kWidth, kHeight};
};

TEST_F(TutorialPicturesTest, TheTapHandPressesOverItsRing) {
  TapHandTutorial* tap = ShowFully<TapHandTutorial>();
  ASSERT_NE(tap, nullptr);
  Frames(14);  // past the press: the ring has come in and grows as the hand lifts
  Picture("tap_hand_tutorial");
  // The pointer sits at (0, -160); the finger runs down from the tip.
  EXPECT_TRUE(Bright(At(0, -200))) << "the index finger";
  EXPECT_TRUE(Bright(At(20, -330))) << "the fist";
  // Across the finger, left to right: background, outline, finger.
  bool outlined = false;
  for (float x = -60; x < 0 && !outlined; x += 2) outlined = Dark(At(x, -200));
  EXPECT_TRUE(outlined) << "the outline beside the finger";
  EXPECT_EQ(At(400, 600), kBackground) << "nothing far from the hand";
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(TutorialPicturesTest, TheInfoCardDimsTheScreenAndShowsItsButton) {
  ShowFully<InfoTutorial>();
  Frames(2);
  Picture("info_tutorial");
  const Color32 dimmed = At(480, 900);
  EXPECT_LT(dimmed.r, kBackground.r / 2 + 10) << "dimmed outside the card";
  const Color32 button = At(-200, -340);
  EXPECT_TRUE(button.g > 150 && button.r < 100) << "the green button";
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

}  // namespace
}  // namespace korvo::game::testing
