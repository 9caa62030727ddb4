// WindowSystem: look-up by type, creation from templates, camera binding.
#include "game/ui/window_system.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "tests/game/ui/window_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {
using korvo::testing::ExpectedErrors;

using WindowSystemTest = WindowTest;

// Get, Show, Hide and IsVisible are checked against the same choice: of the windows matching the
// type asked for, the one added last.
TEST_F(WindowSystemTest, GetGivesTheWindowRegisteredLastAndShowHideIsVisibleUseIt) {
  // Asks for the system before any window exists, so it is there when the windows below register.
  Windows();
  TestWindow* first = MakeWindow<TestWindow>("First");
  OtherWindow* other = MakeWindow<OtherWindow>("Other");
  TestWindow* second = MakeWindow<TestWindow>("Second");
  // Windows register in a frame, not when the component is added, so the look-ups below need this
  // one.
  Frames(1);
  EXPECT_EQ(Windows().Get<TestWindow>(), second);
  EXPECT_EQ(Windows().Get<OtherWindow>(), other);
  EXPECT_EQ(Windows().Get<BaseWindow>(), second) << "any window type matches its base";
  // With second taken out, first is the last remaining window of its type and the look-up falls
  // back to it.
  Windows().Remove(second);
  EXPECT_EQ(Windows().Get<TestWindow>(), first);
  // The first Add puts second back as the latest, which makes it the target of Show below; the
  // repeated Add must leave the list at three.
  Windows().Add(second);
  Windows().Add(second);
  EXPECT_EQ(Windows().Windows().size(), 3u) << "a window is listed once";

  Windows().Show<TestWindow>();
  EXPECT_TRUE(second->IsAppearing());
  EXPECT_FALSE(first->IsAppearing());
  // A window still playing its appearing animation does not count as visible yet.
  EXPECT_FALSE(Windows().IsVisible<TestWindow>());
  // The fixture's animation lasts one frame by default, so three frames leave room for it to start
  // and complete.
  Frames(3);
  EXPECT_TRUE(Windows().IsVisible<TestWindow>());
  Windows().Hide<TestWindow>();
  Frames(3);
  EXPECT_FALSE(Windows().IsVisible<TestWindow>());
  EXPECT_TRUE(second->GetGameObject()->ActiveSelf());
}

// Show, Hide and IsVisible without a live window do nothing and log no error, while Create and
// ForceGet each return null and log one.
TEST_F(WindowSystemTest, NoLiveInstanceAndNoTemplateGiveNoneWithTheErrorText) {
  ExpectedErrors errors;
  Windows().Show<TestWindow>();
  Windows().Hide<TestWindow>();
  EXPECT_FALSE(Windows().IsVisible<TestWindow>());
  EXPECT_EQ(log.Count(LogType::Error), 0)
      << "the save system starts quietly: the app system has its settings";
  // Emptied so that the count of 2 and Entries()[0] below belong to Create and ForceGet alone.
  log.Clear();

  EXPECT_EQ(Windows().Create<TestWindow>(), nullptr);
  EXPECT_EQ(Windows().ForceGet<TestWindow>(), nullptr);
  ASSERT_EQ(log.Count(LogType::Error), 2);
  EXPECT_EQ(
      log.Entries()[0].message,
      "Window prefab can not be found on popupPrefabs List. Please add prefab to list on WindowService!");
  // A template itself is never shown.
  TestWindow* unused = MakeTemplate<TestWindow>("Unused");
  log.Clear();
  // Each call on a template is turned down with one warning, which gives the count of 2, and
  // neither starts an animation.
  unused->Appear(std::nullopt, std::nullopt);
  unused->Disappear(std::nullopt, std::nullopt, true);
  EXPECT_EQ(log.Count(LogType::Warning), 2);
  EXPECT_FALSE(unused->IsAppearing() || unused->IsDisappearing());
  // A template of another type does not serve.
  Windows().windowPrefabs.push_back(MakeTemplate<OtherWindow>("OtherTemplate"));
  EXPECT_EQ(Windows().Create<TestWindow>(), nullptr);
}

TEST_F(WindowSystemTest, CreateCopiesTheTemplateOnTopAndTheCopyRegistersBeforeItsFirstFrame) {
  GameObject* earlier = GameObject::Create("Earlier");
  TestWindow* prefab = MakeTemplate<TestWindow>("TestTemplate");
  // Differs from the fixture's default of 1, so finding 4 on the created window proves that the
  // template's fields were copied.
  prefab->frames = 4;
  // Placed ahead of the matching template, so Create has to search by type and cannot just take
  // the first entry.
  Windows().windowPrefabs.push_back(MakeTemplate<OtherWindow>("OtherTemplate"));
  Windows().windowPrefabs.push_back(prefab);

  TestWindow* created = Windows().Create<TestWindow>();
  ASSERT_NE(created, nullptr);
  EXPECT_NE(created, prefab);
  EXPECT_EQ(created->frames, 4);
  EXPECT_TRUE(created->IsInitialized());
  EXPECT_EQ(created->GetTransform()->Parent(), nullptr);
  EXPECT_GT(created->GetTransform()->GetSiblingIndex(), earlier->GetTransform()->GetSiblingIndex());
  EXPECT_EQ(Windows().Get<TestWindow>(), nullptr) << "not registered in the frame of its creation";
  Frames(1);
  TestWindow* found = Windows().Get<TestWindow>();
  ASSERT_NE(found, nullptr);
  // With a live window registered, ForceGet returns that one and makes no further copy.
  EXPECT_EQ(Windows().ForceGet<TestWindow>(), found);
}

TEST_F(WindowSystemTest, CameraSpaceTemplatesArePutOnTheUICameraAtDistance100OthersStayAsAuthored) {
  GameObject* cameraObject = GameObject::Create("UI Camera");
  cameraObject->SetTag("UICamera");
  Camera* uiCamera = cameraObject->AddComponent<Camera>();

  struct Row {
    RenderMode windowMode;
    RenderMode expectedCanvasMode;
    bool onCamera;
  } rows[] = {
      {RenderMode::ScreenSpaceCamera, RenderMode::ScreenSpaceCamera, true},
      {RenderMode::ScreenSpaceOverlay, RenderMode::ScreenSpaceOverlay, false},
      {RenderMode::WorldSpace, RenderMode::ScreenSpaceOverlay, false},
  };
  for (const Row& row : rows) {
    GameObject* object = GameObject::CreateTemplate("Template");
    object->AddComponent<RectTransform>();
    object->AddComponent<CanvasGroup>();
    Canvas* authored = object->AddComponent<Canvas>();
    // Any value other than 100 would do: it shows whether Create replaced the distance or left it
    // alone.
    authored->planeDistance = 7.0f;
    auto* prefab = object->AddComponent<TestWindow>();
    prefab->cameraRenderMode = row.windowMode;

    // The template is passed in directly, so windowPrefabs stays empty in this test.
    TestWindow* created = Windows().Create<TestWindow>(prefab);
    ASSERT_NE(created, nullptr);
    Canvas* canvas = created->Canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, row.expectedCanvasMode);
    EXPECT_EQ(canvas->worldCamera.Get(), row.onCamera ? uiCamera : nullptr);
    EXPECT_FLOAT_EQ(canvas->planeDistance, row.onCamera ? WindowSystem::PLANE_DISTANCE : 7.0f);
  }
  // The rows compare with the constant itself and would follow a change to it; this line pins its
  // value.
  EXPECT_FLOAT_EQ(WindowSystem::PLANE_DISTANCE, 100.0f);
}

}  // namespace
}  // namespace korvo::game::testing
