// Drawing: a busy canvas batches into a few draw calls, and a frame in which
// nothing changed rebuilds nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "content/ui_test_screen/ui_test_textures.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui.h"
#include "engine/world/game_object.h"
#include "tests/engine/ui/player_fixture.h"

namespace korvo::testing {
namespace {

// Builds a canvas that is hard to batch and reads the frame counters after known changes.
// Neighbouring cells alternate between a plain and a disc image, so drawing them one by one would
// switch texture at each cell; staying within 8 calls takes merging across cells.
TEST_F(PlayerUiTest, TwoHundredImagesAndFiftyTextsDrawInAFewCallsAndSteadyFramesRebuildNothing) {
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  auto disc = Sprite::Create(content::MakeDiscTexture(32));
  std::vector<Image*> images;
  std::vector<Text*> texts;
  // 20 x 10 cells; every other image samples the disc texture, every fourth carries a label.
  for (int i = 0; i < 200; ++i) {
    GameObject* object = GameObject::Create("Cell");
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetParent(canvasObject->GetTransform(), false);
    rect->SetSizeDelta({24, 24});
    // Column from the remainder, row from the integer division: cell 45 is column 5, row 2, at x 5
    // * 26 - 250 = -120 and y 2 * 40 - 200 = -120.
    rect->SetAnchoredPosition({(i % 20) * 26.0f - 250.0f, (i / 20) * 40.0f - 200.0f});
    auto* image = object->AddComponent<Image>();
    if (i % 2) image->SetSprite(disc);
    images.push_back(image);
    if (i % 4 == 0) {
      GameObject* label = GameObject::Create("Label");
      auto* labelRect = label->AddComponent<RectTransform>();
      labelRect->SetParent(rect, false);
      labelRect->SetSizeDelta({40, 30});
      auto* text = label->AddComponent<Text>();
      text->SetText(std::to_string(i));
      text->SetFontSize(14);
      text->SetColor({0, 0, 0, 1});
      texts.push_back(text);
    }
  }
  ASSERT_EQ(texts.size(), 50u);

  Frames(2);
  EXPECT_GT(Stats().drawCalls, 0);
  EXPECT_LE(Stats().drawCalls, 8);
  const int32_t steadyCalls = Stats().drawCalls;
  RecordProperty("drawCalls", steadyCalls);
  std::printf("200 images + 50 texts: %d draw calls\n", steadyCalls);

  // The counters cover a single frame: both rebuild counts must be 0 here, although the earlier
  // frames had to build the whole canvas.
  Frames(1);
  EXPECT_EQ(Stats().graphicRebuilds, 0);
  EXPECT_EQ(Stats().canvasRebuilds, 0);
  EXPECT_EQ(Stats().drawCalls, steadyCalls);

  images[7]->SetColor({1, 0, 0, 1});  // a colour: assembled again, no quads regenerated
  Frames(1);
  EXPECT_EQ(Stats().canvasRebuilds, 1);
  EXPECT_EQ(Stats().graphicRebuilds, 0);

  texts[3]->SetText("new");  // new text: that one label's quads only
  Frames(1);
  EXPECT_EQ(Stats().graphicRebuilds, 1);
  EXPECT_LE(Stats().drawCalls, 8);
}

}  // namespace
}  // namespace korvo::testing

namespace korvo::testing {
namespace {

// Draws one green square through a camera-bound canvas onto black, saves the finished frame and
// reads two pixels back: one at the square's centre and one mirrored to the other side, which must
// stay black.
TEST_F(PlayerUiTest, CameraCanvasDrawsWhereItsCameraLooks) {
  GameObject* eye = GameObject::Create("UI Camera");
  eye->GetTransform()->SetPosition({0, 0, -10});
  Camera* camera = eye->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<RectTransform>();
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  GameObject* object = GameObject::Create("Square");
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetParent(canvasObject->GetTransform(), false);
  rect->SetSizeDelta({100, 100});
  rect->SetAnchoredPosition({150, -200});  // canvas units = pixels here (no scaler)
  object->AddComponent<Image>()->SetColor({0, 1, 0, 1});

  Frames(2);
  // The kept copy of the finished frame: the back buffer is undefined after a present.
  const std::string path = ::testing::TempDir() + "ui_camera_canvas.png";
  std::string error;
  // The assert stops the test with the reported error, as no pixels could be read without the
  // file.
  ASSERT_TRUE(world.Module<Renderer>().SaveLastFrame(path, error)) << error;
  std::ifstream file(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The 1 x 1 size is just a start; loading gives the texture the size of the saved frame.
  Texture2D screen(1, 1);
  ASSERT_TRUE(screen.LoadImage(bytes));
  // The canvas centre is pixel (270, 480) with y upwards, so the square's centre lands at (420,
  // 280) and its 100 units span x 370 to 470.
  const Color inside = screen.GetPixel(270 + 150, 480 - 200);
  const Color outside = screen.GetPixel(270 - 150, 480 - 200);
  EXPECT_GT(inside.g, 0.9f);
  EXPECT_LT(outside.g, 0.1f);
}

}  // namespace
}  // namespace korvo::testing
