// An overlay that covers the screen at full opacity hides the cameras and
// the canvases beneath it, so they are not drawn (but for one unseen drawing
// of the cameras whenever the scene changed); while it fades they are.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_builder.h"
#include "engine/world/game_object.h"
#include "engine/world/scene_manager.h"
#include "engine/world/world.h"
#include "tests/support/headless_window.h"

namespace korvo::testing {
namespace {

class ScreenCoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<World>();
    const std::string error = OpenHeadlessWindow(window, *world, 64, 64);
    ASSERT_TRUE(error.empty()) << error;
    GameObject::Create("Camera")->AddComponent<Camera>();
    const UiBuilder ui(world->Scenes().ActiveScene());
    below = ui.CanvasRoot("Below")->GetComponent<Canvas>();
    ui.Backdrop(below->GetTransform(), {1, 0, 0, 1});
    GameObject* coverRoot = ui.CanvasRoot("Cover");
    cover = coverRoot->GetComponent<Canvas>();
    cover->sortingOrder = 10;
    cover->coversScreen = true;
    ui.Backdrop(coverRoot->GetTransform(), {0, 0, 1, 1});
    group = coverRoot->GetComponent<CanvasGroup>();
  }
  void TearDown() override { world.reset(); }

  /// Cameras drawn in one frame.
  int CamerasDrawn() {
    world->Frame(0.02);
    return world->Module<Renderer>().Stats().camerasRendered;
  }

  Window window;
  std::unique_ptr<World> world;
  Canvas* below = nullptr;
  Canvas* cover = nullptr;
  CanvasGroup* group = nullptr;
};

TEST_F(ScreenCoverTest, AFullyOpaqueCoverSkipsTheCamerasAndTheCanvasesBeneath) {
  world->Frame(0.02);  // canvases sorted
  // Once under a cover the scene is drawn unseen, so that its pipelines compile while hidden.
  EXPECT_EQ(CamerasDrawn(), 1);
  EXPECT_TRUE(world->Module<Renderer>().WarmingUp());
  EXPECT_EQ(CamerasDrawn(), 0);
  EXPECT_EQ(world->Module<UiModule>().CoveringCanvasIndex(), 1);
  GameObject::Create("Second camera")->AddComponent<Camera>();  // the scene changed: drawn once more
  EXPECT_EQ(CamerasDrawn(), 2);
  EXPECT_EQ(CamerasDrawn(), 0);

  group->SetAlpha(0.5f);  // fading out: the scene shows through
  EXPECT_EQ(CamerasDrawn(), 2);
  EXPECT_EQ(world->Module<UiModule>().CoveringCanvasIndex(), -1);

  group->SetAlpha(1.0f);
  cover->GetGameObject()->SetActive(false);  // gone
  EXPECT_EQ(CamerasDrawn(), 2);
}

}  // namespace
}  // namespace korvo::testing
