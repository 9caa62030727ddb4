// The finger cursor and its controller, the animated button, and the test
// window with its launcher, driven by injected touches (0.02 s frames).
#include <gtest/gtest.h>

#include "content/ui/cursor_templates.h"
#include "engine/input/touch_input.h"
#include "engine/render/screen.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_builder.h"
#include "engine/world/game_object.h"
#include "game/ui/cursor/animated_button.h"
#include "game/ui/cursor/finger_cursor.h"
#include "game/ui/cursor/windows_test.h"
#include "game/ui/window_system.h"
#include "tests/game/core/test_systems.h"

namespace korvo::game::testing {
namespace {

class CursorTest : public SystemTest {
 protected:
  static constexpr double kFrame = 0.02;  // seconds

  CursorTest() { game->world.SetFixedFrameTime(kFrame); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) game->world.Frame(kFrame);
  }
  TouchInput& Touch() { return game->world.Module<TouchInput>(); }
  /// A copy of the finger cursor's template, past its first frame.
  FingerCursorController* MakeCursor() {
    auto* controller = GameObject::Instantiate(BuildFingerCursorTemplate());
    Frames(1);
    log.Clear();  // the systems' start-up
    return controller;
  }
  static FingerCursor& Finger(const FingerCursorController& controller) {
    return *dynamic_cast<FingerCursor*>(controller.Cursor());
  }
  static float FingerScale(const FingerCursorController& controller) {
    return Finger(controller).GetImage()->GetTransform()->LocalScale().x;
  }
};

TEST_F(CursorTest, TheFingerFollowsThePointerOverItsParent) {
  FingerCursorController* controller = MakeCursor();
  ASSERT_NE(controller->Cursor(), nullptr);
  // A quarter across and three quarters up the screen (no UI camera: the screen is the view).
  const glm::vec2 screen(Screen::Size());
  Touch().InjectMousePosition(screen * glm::vec2(0.25f, 0.75f));
  Frames(1);
  // The canvas the cursor fills, as laid out to the screen (not its size before the first layout).
  const glm::vec2 size = controller->Size();
  EXPECT_NEAR(size.x, 1080.0f, 0.5f);
  EXPECT_NEAR(size.y, 1920.0f, 0.5f);
  auto* rect = dynamic_cast<RectTransform*>(Finger(*controller).GetImage()->GetTransform());
  EXPECT_NEAR(rect->AnchoredPosition().x, 0.25f * size.x, 0.5f);
  EXPECT_NEAR(rect->AnchoredPosition().y, 0.75f * size.y, 0.5f);
  EXPECT_EQ(rect->AnchoredPosition3D().z, 0.0f);
}

TEST_F(CursorTest, APressShrinksTheFingerAndARelease) {
  FingerCursorController* controller = MakeCursor();
  const glm::vec2 at(100.0f, 100.0f);

  // Down and up in one frame count as a press: the finger shrinks and stays small.
  Touch().InjectDown(0, at);
  Touch().InjectUp(0, at);
  Frames(10);
  EXPECT_NEAR(FingerScale(*controller), 0.7f, 1e-3f);

  // A release alone grows it back in 0.1 s.
  Touch().InjectDown(0, at);
  Frames(1);
  Touch().InjectUp(0, at);
  Frames(6);
  EXPECT_NEAR(FingerScale(*controller), 1.0f, 1e-3f);

  // Pressing again while still shrinking starts again from full size.
  Touch().InjectDown(0, at);
  Frames(1);
  const float afterOneFrame = FingerScale(*controller);
  EXPECT_LT(afterOneFrame, 1.0f);
  Frames(1);
  Touch().InjectUp(0, at);
  Touch().InjectDown(0, at);
  Frames(1);
  EXPECT_NEAR(FingerScale(*controller), afterOneFrame, 1e-4f);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(CursorTest, TheCursorCanBeHiddenAndClosed) {
  FingerCursorController* controller = MakeCursor();
  Image* image = Finger(*controller).GetImage();
  controller->SetActive(false);
  EXPECT_FALSE(image->Enabled());
  EXPECT_TRUE(controller->Cursor()->GetGameObject()->ActiveSelf()) << "only the picture goes";
  controller->SetActive(true);
  EXPECT_TRUE(image->Enabled());
  controller->DeInitialize();
  EXPECT_FALSE(image->Enabled());

  controller->Editor_OpenOrCloseFingerCursor();
  EXPECT_FALSE(controller->Cursor()->GetGameObject()->ActiveSelf());
  Frames(2);  // a controller whose cursor is closed keeps running
  controller->Editor_OpenOrCloseFingerCursor();
  EXPECT_TRUE(controller->Cursor()->GetGameObject()->ActiveSelf());
}

TEST_F(CursorTest, AnAnimatedButtonShrinksWhilePressed) {
  const UiBuilder ui(game->world.Scenes().ActiveScene());
  GameObject* root = ui.CanvasRoot("Canvas");
  Button* button = ui.MakeButton("Button", root->GetTransform(), {0, 0}, {600, 300},
                                 Color{0.2f, 0.6f, 0.3f, 1.0f}, "PLAY");
  button->GetTransform()->SetLocalScale(glm::vec3(2.0f));
  auto* animated = button->GetGameObject()->AddComponent<AnimatedButton>();
  EXPECT_EQ(animated->PressedScale(), glm::vec3(1.9f));
  Frames(1);

  const glm::vec2 centre = glm::vec2(Screen::Size()) * 0.5f;
  Touch().InjectDown(0, centre);
  Frames(3);
  const float midway = button->GetTransform()->LocalScale().x;
  EXPECT_LT(midway, 2.0f);
  EXPECT_GT(midway, 1.9f);
  Frames(3);
  EXPECT_NEAR(button->GetTransform()->LocalScale().x, 1.9f, 1e-4f) << "95 % within 0.1 s";
  Touch().InjectUp(0, centre);
  Frames(6);
  EXPECT_NEAR(button->GetTransform()->LocalScale().x, 2.0f, 1e-4f) << "its size at creation";

  // Destroyed mid-press: its tween goes with it.
  Touch().InjectDown(0, centre);
  Frames(1);
  GameObject::Destroy(button->GetGameObject());
  Frames(6);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(CursorTest, AnAnimatedButtonGrowsBackToItsScaleAtThePress) {
  const UiBuilder ui(game->world.Scenes().ActiveScene());
  GameObject* root = ui.CanvasRoot("Canvas");
  Button* button = ui.MakeButton("Button", root->GetTransform(), {0, 0}, {600, 300},
                                 Color{0.2f, 0.6f, 0.3f, 1.0f}, "PLAY");
  // Created inside contents that are still scaled to nothing, then scaled in.
  button->GetTransform()->SetLocalScale(glm::vec3(0.0f));
  button->GetGameObject()->AddComponent<AnimatedButton>();
  button->GetTransform()->SetLocalScale(glm::vec3(1.0f));
  Frames(1);

  const glm::vec2 centre = glm::vec2(Screen::Size()) * 0.5f;
  Touch().InjectDown(0, centre);
  Frames(6);
  EXPECT_NEAR(button->GetTransform()->LocalScale().x, 0.95f, 1e-4f);
  Touch().InjectUp(0, centre);
  Frames(2);
  // Pressed again while growing back: the rest scale stays the first press's.
  Touch().InjectDown(0, centre);
  Frames(1);
  Touch().InjectUp(0, centre);
  Frames(8);
  EXPECT_NEAR(button->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(CursorTest, TheTestWindowIsShownWhenItsSceneStarts) {
  GameObject* windowTemplate = GameObject::CreateTemplate("WindowsTest");
  windowTemplate->AddComponent<RectTransform>();
  windowTemplate->AddComponent<CanvasGroup>();
  Korvo::GetSystem<WindowSystem>()->windowPrefabs = {windowTemplate->AddComponent<WindowsTest>()};
  GameObject::Create("Launcher")->AddComponent<GetTestWindow>();
  Frames(4);
  auto* window = Korvo::GetSystem<WindowSystem>()->Get<WindowsTest>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsVisible());
  EXPECT_TRUE(log.Contains(LogType::Info, "AppearProgress"));
  window->Disappear(std::nullopt, std::nullopt, false);
  Frames(3);
  EXPECT_FALSE(window->IsVisible());
  EXPECT_TRUE(log.Contains(LogType::Info, "Disappearing"));
}

}  // namespace
}  // namespace korvo::game::testing
