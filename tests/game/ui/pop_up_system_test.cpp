// PopUpSystem and BasePopUp: pop-ups live in the main canvas's safe area and
// are used once.
#include "game/ui/pop_up_system.h"

#include <gtest/gtest.h>

#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/safe_area_fitter.h"
#include "game/ui/static_main_canvas.h"
#include "tests/game/ui/window_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {
using korvo::testing::ExpectedErrors;

// Sets up a complete pop-up scene on top of WindowTest, so each test can go straight to
// PopUpSystem. The pointers to the canvas, its safe area and the template are kept for checking
// where copies end up and for taking a piece away.
class PopUpSystemTest : public WindowTest {
 protected:
  /// The main canvas with its safe area, and a pop-up template with a background button.
  void SetUp() override {
    GameObject* canvasObject = GameObject::Create("MainCanvas");
    // The canvas stays inactive until the safe area hangs under it, so its components first become
    // active with the whole tree in place.
    canvasObject->SetActive(false);
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<CanvasGroup>();
    // Differs on purpose from the 100 checked below, which shows that the main canvas sets the
    // distance itself.
    canvasObject->AddComponent<Canvas>()->planeDistance = 30.0f;
    mainCanvas = canvasObject->AddComponent<StaticMainCanvas>();
    GameObject* safe = GameObject::Create("SafeArea");
    safe->AddComponent<RectTransform>()->SetParent(canvasObject->GetTransform(), false);
    safe->AddComponent<SafeAreaFitter>();
    safeArea = safe->GetComponent<RectTransform>();
    canvasObject->SetActive(true);

    GameObject* object = GameObject::CreateTemplate("TestPopUp");
    // An offset other than zero, so that a copy losing its local layout would be noticed.
    object->AddComponent<RectTransform>()->SetAnchoredPosition({12, 34});
    object->AddComponent<CanvasGroup>();
    object->AddComponent<Image>();
    object->AddComponent<Button>();
    prefab = object->AddComponent<TestPopUp>();
    Korvo::GetSystem<PopUpSystem>()->popupPrefabs.push_back(prefab);
    // One frame lets the start-up happen before the log is cleared, so the tests count only their
    // own errors.
    Frames(1);
    log.Clear();
  }
  PopUpSystem& PopUps() { return *Korvo::GetSystem<PopUpSystem>(); }

  StaticMainCanvas* mainCanvas = nullptr;
  RectTransform* safeArea = nullptr;
  TestPopUp* prefab = nullptr;
};

TEST_F(PopUpSystemTest, MainCanvasFindsItsSafeAreaAndTakesThePlaneDistance) {
  EXPECT_EQ(Windows().Get<StaticMainCanvas>(), mainCanvas);
  EXPECT_EQ(mainCanvas->SafeAreaRectTransform(), safeArea);
  EXPECT_FLOAT_EQ(mainCanvas->Canvas()->planeDistance, 100.0f);
}

TEST_F(PopUpSystemTest, ShowCreatesInsideTheSafeAreaAndHidingDestroysSoTheNextShowIsAFreshCopy) {
  PopUps().Show<TestPopUp>();
  // Not registered before its first frame: the copy is found by its place.
  ASSERT_EQ(safeArea->Children().size(), 1u);
  auto* first = safeArea->Children().back()->GetGameObject()->GetComponent<TestPopUp>();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsAppearing());
  EXPECT_EQ(first->GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(12, 34))
      << "the local layout is kept";
  Frames(3);
  EXPECT_EQ(PopUps().Get<TestPopUp>(), first);
  EXPECT_TRUE(PopUps().IsVisible<TestPopUp>());

  // A Ref turns false once its object is destroyed, while the plain pointer would dangle; first is
  // followed only as long as firstRef holds.
  Ref<TestPopUp> firstRef = first;
  PopUps().Hide<TestPopUp>();
  Frames(1);
  ASSERT_TRUE(firstRef);
  EXPECT_TRUE(first->IsDisappearing());
  Frames(1);  // its disappearance ends in this frame, and the pop-up with it
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(PopUps().Get<TestPopUp>(), nullptr);
  EXPECT_FALSE(PopUps().IsVisible<TestPopUp>());

  PopUps().Show<TestPopUp>();
  Frames(1);
  TestPopUp* second = PopUps().Get<TestPopUp>();
  ASSERT_NE(second, nullptr);
  // The counter belongs to the copy: a reused pop-up would have reached 2 here.
  EXPECT_EQ(second->preAppear, 1) << "a new copy from the template";
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(PopUpSystemTest, BackgroundTapClosesAndHideAllClosesEveryPopUp) {
  // Create only makes the pop-ups; unlike Show, it leaves the call to Appear to the test.
  TestPopUp* tapped = PopUps().Create<TestPopUp>();
  TestPopUp* other = PopUps().Create<TestPopUp>();
  ASSERT_NE(tapped, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetTransform()->GetSiblingIndex(), 1) << "drawn above the earlier one";
  Frames(1);
  tapped->Appear(std::nullopt, std::nullopt);
  other->Appear(std::nullopt, std::nullopt);
  Frames(3);
  Ref<TestPopUp> tappedRef = tapped, otherRef = other;
  // The button sits on the pop-up's own object, so pressing it stands for a tap on the background.
  // Only that pop-up may react.
  tapped->GetComponent<Button>()->Press();
  EXPECT_TRUE(tapped->IsDisappearing());
  EXPECT_FALSE(other->IsDisappearing());
  Frames(4);
  EXPECT_FALSE(tappedRef);
  EXPECT_TRUE(otherRef);

  // The main canvas is found through the window system like other windows, so HideAll has to leave
  // it out.
  PopUps().HideAll();
  EXPECT_TRUE(other->IsDisappearing());
  EXPECT_FALSE(mainCanvas->IsDisappearing()) << "the main canvas is no pop-up";
  Frames(4);
  EXPECT_FALSE(otherRef);
}

TEST_F(PopUpSystemTest, DisappearingWithDeactivationStillDestroysThePopUp) {
  TestPopUp* popUp = PopUps().Create<TestPopUp>();
  Frames(1);
  Ref<TestPopUp> ref = popUp;
  // The last argument asks for deactivation at the end. Destruction must still follow, although
  // the object may be inactive by then.
  popUp->Disappear(std::nullopt, std::nullopt, true);
  Frames(4);
  EXPECT_FALSE(ref);
}

/// Stops every shared routine late in each frame, as the ready state does when it ends.
class SharedRoutineStopper : public Component {
 public:
  // Runs in every frame, so a shared routine that needs a later frame to finish never gets there.
  void OnLateFrame() override { StopAllSharedRoutines(); }
};

TEST_F(PopUpSystemTest, APopUpClosingAsTheReadyStateEndsIsStillDestroyed) {
  TestPopUp* popUp = PopUps().Create<TestPopUp>();
  Frames(1);
  Ref<TestPopUp> ref = popUp;
  // Added only after the pop-up's first frame, so that it disturbs just the closing. If the
  // destruction waited in a shared routine, the pop-up would stay for good.
  GameObject::Create("ReadyStateEnding")->AddComponent<SharedRoutineStopper>();
  popUp->Disappear(std::nullopt, std::nullopt, false);
  Frames(4);
  EXPECT_FALSE(ref);
}

TEST_F(PopUpSystemTest, MissingTemplateOrMainCanvasGivesNoneWithTheErrorText) {
  ExpectedErrors errors;
  PopUps().popupPrefabs.clear();
  PopUps().Show<TestPopUp>();
  EXPECT_EQ(PopUps().ForceGet<TestPopUp>(), nullptr);
  // One error each from Show and ForceGet; the first entry, compared below, is the one from Show.
  ASSERT_EQ(log.Count(LogType::Error), 2);
  EXPECT_EQ(log.Entries()[0].message,
            "Popup prefab can not be found on popupPrefabs List. Please add prefab to list on PopupService!");
  EXPECT_TRUE(safeArea->Children().empty());

  log.Clear();
  // The template goes back into the list, so that the main canvas is the only thing lacking in
  // this half.
  PopUps().popupPrefabs.push_back(prefab);
  // Destroyed at once and not at the end of a frame, because Create follows with no frame between.
  Object::DestroyImmediate(mainCanvas->GetGameObject());
  EXPECT_EQ(PopUps().Create<TestPopUp>(), nullptr);
  EXPECT_GE(log.Count(LogType::Error), 1);
}

}  // namespace
}  // namespace korvo::game::testing
