// The appear and disappear sequences of a window and its nested windows.
#include "game/ui/base_window.h"

#include <gtest/gtest.h>

#include "game/ui/i_window_extentions.h"
#include "tests/game/ui/window_fixture.h"

namespace korvo::game::testing {
namespace {

using BaseWindowTest = WindowTest;

TEST_F(BaseWindowTest, AppearOnAnInactiveWindowActivatesItAndASecondCallDoesNotRestart) {
  TestWindow* window = MakeWindow<TestWindow>("Window", nullptr, 2, /*active=*/false);
  // Switched off first so that the true expected below can only have been set by Appear.
  window->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  window->Appear(std::nullopt, std::nullopt);
  EXPECT_TRUE(window->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(window->IsInitialized());
  EXPECT_TRUE(window->IsAppearing());
  EXPECT_TRUE(window->CanvasGroup()->BlocksRaycasts());
  Frames(1);
  // This call comes while the first appearance is running. preAppear staying at 1 shows that it
  // returned early and did not begin the sequence again.
  window->Appear(std::nullopt, std::nullopt);
  EXPECT_EQ(window->preAppear, 1);
  // One frame of preparation, then the window's own two frames.
  Frames(1);
  // The window needs 1 + 2 = 3 frames. Two have run here, so a second call that had restarted the
  // sequence would also show up as a late finish below.
  EXPECT_FALSE(window->IsVisible());
  Frames(1);
  EXPECT_TRUE(window->IsVisible());
  EXPECT_FALSE(window->IsAppearing());
  EXPECT_EQ(window->appearComplete, 1);
}

TEST_F(BaseWindowTest, VisibleOnlyAfterEveryNestedWindowFinishedAndTheDeepestIsCalledOnce) {
  // The deeper the window, the longer its own appearance: 1, 3 and 6 frames. A parent that did not
  // wait for the windows below it would become visible too early.
  TestWindow* root = MakeWindow<TestWindow>("Root", nullptr, 1);
  TestWindow* child = MakeWindow<TestWindow>("Child", root, 3);
  MakeWindow<TestWindow>("Grandchild", child, 6, /*active=*/false);
  // Initialised before its children existed; a copy of the tree is a fresh
  // window that finds them.
  TestWindow* copy = GameObject::Instantiate<TestWindow>(root);
  auto nested = copy->Windows();
  ASSERT_EQ(nested.size(), 2u) << "every window below, inactive ones included, not itself";
  // The list gives the child before the grandchild. The frame count of 3 checked below confirms
  // that order and shows that the copy keeps the values set on the original.
  auto* copiedChild = dynamic_cast<TestWindow*>(nested[0]);
  auto* copiedGrandchild = dynamic_cast<TestWindow*>(nested[1]);
  ASSERT_NE(copiedChild, nullptr);
  ASSERT_NE(copiedGrandchild, nullptr);
  EXPECT_EQ(copiedChild->frames, 3);

  copy->Appear(std::nullopt, std::nullopt);
  EXPECT_TRUE(copiedGrandchild->GetGameObject()->ActiveSelf()) << "nested windows are activated too";
  EXPECT_EQ(copiedGrandchild->preAppear, 1) << "the second call, through the child, returns at once";
  int frames = 0;
  while (!copy->IsVisible() && frames < 20) {
    Frames(1);
    ++frames;
    if (copiedGrandchild->IsAppearing()) {
      EXPECT_FALSE(copy->IsVisible());
      EXPECT_FALSE(copiedChild->IsVisible());
    }
  }
  // The grandchild needs its frame of preparation plus its six frames; each
  // level above notices it within a frame.
  EXPECT_GE(frames, 7);
  // The lower bound is 1 + 6 = 7 frames. The child and the root may each add one before they
  // notice that the window below has finished, which gives 9.
  EXPECT_LE(frames, 9);
  EXPECT_TRUE(copiedChild->IsVisible());
  EXPECT_TRUE(copiedGrandchild->IsVisible());
  EXPECT_EQ(copiedGrandchild->appearComplete, 1);
}

TEST_F(BaseWindowTest, DisappearWithDeactivationEndsInactiveWhileHideLeavesTheObjectActive) {
  TestWindow* deactivated = MakeWindow<TestWindow>("Deactivated");
  TestWindow* nested = MakeWindow<TestWindow>("Nested", deactivated);
  TestWindow* hiddenByHelper = MakeWindow<TestWindow>("Helper");
  OtherWindow* other = MakeWindow<OtherWindow>("System");
  // Hide<OtherWindow> below finds its window through the registry, so the windows must have
  // registered before it is called.
  Frames(1);  // first frames: every window registers
  ASSERT_EQ(Windows().Get<OtherWindow>(), other);
  for (IWindow* window : std::initializer_list<IWindow*>{deactivated, hiddenByHelper, other})
    window->Appear(std::nullopt, std::nullopt);
  Frames(3);
  ASSERT_TRUE(deactivated->IsVisible() && hiddenByHelper->IsVisible() && other->IsVisible());

  // Three ways of hiding run side by side: Disappear with deactivation, the helper, and the window
  // system. Only the first may leave its object inactive.
  deactivated->Disappear(std::nullopt, std::nullopt, true);
  IWindowExtentions::Hide(hiddenByHelper);
  Windows().Hide<OtherWindow>();
  EXPECT_TRUE(deactivated->IsVisible()) << "still visible until the last step";
  EXPECT_FALSE(hiddenByHelper->CanvasGroup()->BlocksRaycasts()) << "raycasts stop at the first step";
  Frames(3);
  EXPECT_FALSE(deactivated->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(nested->GetGameObject()->ActiveSelf()) << "only the window itself is deactivated";
  // The nested window's object stays active, yet it must have gone through its own disappearance,
  // so its visible state has to be checked apart from its active state.
  EXPECT_FALSE(nested->IsVisible());
  for (BaseWindow* window : std::initializer_list<BaseWindow*>{hiddenByHelper, other}) {
    EXPECT_TRUE(window->GetGameObject()->ActiveSelf()) << window->Name();
    EXPECT_FALSE(window->IsVisible()) << window->Name();
    EXPECT_FALSE(window->CanvasGroup()->BlocksRaycasts()) << window->Name();
  }
  IWindowExtentions::Show(nullptr);
  IWindowExtentions::Hide(nullptr);  // null-safe
}

TEST_F(BaseWindowTest, NotActiveAtStartHidesAtOnceAndEndsDeactivated) {
  // The object is built by hand, inactive, because isActiveAtStart is read when activation
  // initialises the window. Setting it after that would come too late.
  GameObject* object = GameObject::Create("Hidden");
  object->SetActive(false);
  object->AddComponent<RectTransform>();
  object->AddComponent<CanvasGroup>();
  auto* window = object->AddComponent<TestWindow>();
  window->isActiveAtStart = false;
  object->SetActive(true);  // created now: initialisation starts the disappearance
  // No frame has run yet, so the disappearance has to begin within the activation itself.
  EXPECT_TRUE(window->IsDisappearing());
  Frames(3);
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_FALSE(window->IsDisappearing());
  EXPECT_EQ(window->disappearComplete, 1);
}

TEST_F(BaseWindowTest, AnAppearanceCutOffByDeactivationDoesNotBlockTheNextOne) {
  // The appearance needs 1 + 6 = 7 frames and the disappearance has only one of its own, so
  // deactivation comes while the appearance is unfinished.
  TestWindow* window = MakeWindow<TestWindow>("Window", nullptr, 6);
  window->disappearFrames = 1;
  window->Appear(std::nullopt, std::nullopt);
  Frames(1);
  // A disappearance that deactivates ends while the later appearance still runs.
  window->Disappear(std::nullopt, std::nullopt, true);
  Frames(3);
  ASSERT_FALSE(window->GetGameObject()->ActiveSelf());
  // Appear returns early while this flag is set. If the cut-off appearance left it on, the window
  // could never be shown again.
  EXPECT_FALSE(window->IsAppearing());
  window->Appear(std::nullopt, std::nullopt);
  // Eight frames cover the full seven of a new appearance with one to spare.
  Frames(8);
  EXPECT_TRUE(window->IsVisible());
}

TEST_F(BaseWindowTest, BlockerIsSwitchedOffWhenAnAppearanceCompletes) {
  TestWindow* window = MakeWindow<TestWindow>("Window");
  GameObject* blocker = GameObject::Create("Blocker");
  // A newly created object is active, so finding the blocker inactive later shows that the
  // completed appearance switched it off.
  window->blockerGameObject = blocker;
  window->Appear(std::nullopt, std::nullopt);
  Frames(3);
  EXPECT_FALSE(blocker->ActiveSelf());
  window->SetActiveBlocker(true);
  EXPECT_TRUE(blocker->ActiveSelf());
  window->blockerGameObject = nullptr;
  window->SetActiveBlocker(false);  // none assigned: nothing
}

TEST_F(BaseWindowTest, RegistersBeforeItsFirstFrameAndLeavesWhenDestroyed) {
  Windows();  // the system exists first: its start-up would collect the window
  TestWindow* window = MakeWindow<TestWindow>("Window");
  // Creating the window is not enough to register it. Code that looks it up before its first frame
  // gets null.
  EXPECT_EQ(Windows().Get<TestWindow>(), nullptr);
  Frames(1);
  EXPECT_EQ(Windows().Get<TestWindow>(), window);
  window->GetGameObject()->SetActive(false);
  EXPECT_EQ(Windows().Get<TestWindow>(), window) << "hidden or inactive windows stay registered";
  Object::DestroyImmediate(window->GetGameObject());
  EXPECT_EQ(Windows().Get<TestWindow>(), nullptr);
  // Destruction must take the entry out of the list, not just make the lookup fail, or callers
  // walking the list would meet a dead window.
  EXPECT_TRUE(Windows().Windows().empty());
}

TEST_F(BaseWindowTest, DestroyedAfterTheRegistryHostDoesNotUnregister) {
  TestWindow* window = MakeWindow<TestWindow>("Window");
  Frames(1);
  // Cleared here so that the counts below cover only the two destructions.
  log.Clear();
  // The host goes first, so the window is destroyed when there is no registry left to leave. It
  // has to notice this and skip the step without logging anything.
  Object::DestroyImmediate(game->host->GetGameObject());
  Object::DestroyImmediate(window->GetGameObject());
  EXPECT_EQ(log.Count(LogType::Error), 0);
  EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(BaseWindowTest, WindowSystemStartUpCollectsTheActiveWindowsOfTheScenes) {
  TestWindow* active = MakeWindow<TestWindow>("Active");
  MakeWindow<OtherWindow>("Inactive", nullptr, 1, /*active=*/false);
  // This first call to Windows() starts the system. No frame has run, so the active window cannot
  // have registered itself and must have been collected by the start-up, which leaves the inactive
  // one out.
  auto registered = Windows().Windows();
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0], active);
}

}  // namespace
}  // namespace korvo::game::testing
