// The framework test scene plays a whole round on its own: the window comes
// up on the UI camera, the pop-up opens, is closed by its background and
// goes, the window hides.
#include "content/windows_test/windows_test_scene.h"

#include <gtest/gtest.h>

#include "content/windows_test/demo_pop_up.h"
#include "content/windows_test/demo_window.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/world/scene_manager.h"
#include "game/device/camera_system.h"
#include "game/ui/pop_up_system.h"
#include "game/ui/static_main_canvas.h"
#include "game/ui/window_system.h"
#include "tests/game/core/test_systems.h"

namespace korvo::game::testing {
namespace {

// The flags only ever go from false to true, and the later ones depend on the earlier: the pop-up
// must have been visible before it can be gone, and gone before the window counts as hidden.
TEST(WindowsTestScene, PlaysARoundWithoutErrors) {
  // Locals are destroyed in reverse order, so the world goes first, while the log capture and the
  // directory still exist.
  TempDirectory dataDir;
  LogCapture log;
  World world;
  world.SetFixedFrameTime(1.0 / 60.0);
  // Set before the scene loads, so that its systems find the temporary directory from the start.
  world.App().SetPersistentDataPath(dataDir.path.string());
  content::RegisterWindowsTest(world.Scenes());
  ASSERT_NE(world.Scenes().LoadScene(content::kWindowsTestScenePath), nullptr);

  bool sawWindowVisible = false, sawPopUpVisible = false, sawPopUpGone = false, sawWindowHidden = false;
  content::DemoWindow* window = nullptr;
  // At most 480 frames, which is 8 seconds of game time; the loop ends sooner once the window has
  // hidden.
  for (int frame = 0; frame < 60 * 8 && !sawWindowHidden; ++frame) {
    world.Frame(1.0 / 60.0);
    auto* windows = Korvo::GetSystem<WindowSystem>();
    auto* popUps = Korvo::GetSystem<PopUpSystem>();
    if (!window) window = windows->Get<content::DemoWindow>();
    if (window && window->IsVisible()) sawWindowVisible = true;
    if (content::DemoPopUp* popUp = popUps->Get<content::DemoPopUp>()) {
      if (popUp->IsVisible()) sawPopUpVisible = true;
      // Checked in every frame in which the pop-up is found, not just once it is visible.
      EXPECT_EQ(popUp->GetTransform()->Parent(), windows->Get<StaticMainCanvas>()->SafeAreaRectTransform());
    } else if (sawPopUpVisible) {
      // An empty look-up before the pop-up was ever visible means it has not opened yet, so it is
      // not counted.
      sawPopUpGone = true;
    }
    // IsVisible alone could already be false during the disappearing animation, so that must be
    // over too.
    if (sawPopUpGone && window && !window->IsVisible() && !window->IsDisappearing()) sawWindowHidden = true;
  }
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(sawWindowVisible);
  EXPECT_TRUE(sawPopUpVisible);
  EXPECT_TRUE(sawPopUpGone);
  EXPECT_TRUE(sawWindowHidden);
  EXPECT_EQ(window->Windows().size(), 4u) << "the panel and its three cards";
  EXPECT_TRUE(window->GetGameObject()->ActiveSelf()) << "hidden, not deactivated";

  Canvas* canvas = window->Canvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas->worldCamera.Get(), Korvo::GetSystem<CameraSystem>()->UICamera());
  EXPECT_NE(canvas->worldCamera.Get(), nullptr);
  EXPECT_FLOAT_EQ(canvas->planeDistance, 100.0f);
  EXPECT_EQ(log.Count(LogType::Error), 0);
  EXPECT_EQ(log.Count(LogType::Warning), 0);
  Log::SetFilter(LogType::Exception);  // the scene's app system applied its own filter
}

}  // namespace
}  // namespace korvo::game::testing
