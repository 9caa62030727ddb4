// A headless picture of the finger cursor: its fingertip must land on the
// pointer, whatever the canvas scale (the PNG's path is in the test output).
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "content/ui/cursor_templates.h"
#include "engine/input/touch_input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/render/window.h"
#include "tests/game/core/test_systems.h"
#include "tests/support/headless_window.h"

namespace korvo::game::testing {
namespace {

// The check reads single pixels around an injected pointer and compares them with the camera's
// plain background: where the finger should be they must differ, above and beside the tip they
// must match exactly.
TEST_F(SystemTest, TheFingertipLandsOnThePointer) {
  constexpr int kWidth = 270, kHeight = 480;
  constexpr Color32 kBackground{40, 50, 70, 255};
  Window window;
  const std::string error = korvo::testing::OpenHeadlessWindow(window, game->world, kWidth, kHeight);
  ASSERT_TRUE(error.empty()) << error;
  GameObject* cameraObject = GameObject::Create("UI Camera");
  cameraObject->SetTag("UICamera");
  cameraObject->AddComponent<Camera>()->backgroundColor = ToColor(kBackground);
  GameObject::Instantiate(BuildFingerCursorTemplate());

  const glm::vec2 pointer(90.0f, 300.0f);  // screen pixels
  game->world.Module<TouchInput>().InjectMousePosition(pointer);
  // The cursor is made and the pointer injected with no frame between, so these frames give the
  // canvas its layout and the finger time to reach the pointer.
  for (int i = 0; i < 3; ++i) game->world.Frame(0.1);
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "korvo_finger_cursor.png").string();
  // The PNG is only for the eye; the checks use the pixels ReadScreen brings back after one more
  // frame.
  game->world.Module<Renderer>().TakeScreenshot(path);
  game->world.Frame(0.1);
  Texture2D screen{0, 0};
  game->world.Module<Renderer>().ReadScreen(screen);
  std::cout << "[ picture  ] " << path << "\n";

  // Screen y grows upwards, so a negative dy is below the tip: at(0, -6) reads pixel (90, 294).
  const auto at = [&](float dx, float dy) {
    return screen.GetPixel32(static_cast<int>(pointer.x + dx), static_cast<int>(pointer.y + dy));
  };
  EXPECT_NE(at(0, -6), kBackground) << "the finger just below the pointer";
  EXPECT_NE(at(0, -20), kBackground);
  EXPECT_EQ(at(0, 8), kBackground) << "nothing above the tip";
  EXPECT_EQ(at(-30, 0), kBackground) << "nothing beside the tip";
}

}  // namespace
}  // namespace korvo::game::testing
