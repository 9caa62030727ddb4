// TutorialSystem: tutorials by type, from the pool, inside the safe area.
#include "game/ui/tutorials/tutorial_system.h"

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "game/core/events/interface_events.h"
#include "tests/game/ui/tutorials/tutorial_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {

using korvo::testing::ExpectedErrors;

class AppearanceCounter : public Component {
 public:
  int count = 0;
  void OnEnabled() override {
    EventManager::RegisterHandler<TutorialAppearingCompletedEvent>(this, &AppearanceCounter::OnAppeared);
  }
  // The event's content is not looked at, so an appearance of any tutorial raises the count.
  void OnAppeared(const TutorialAppearingCompletedEvent&) { ++count; }
};

TEST_F(TutorialTest, ASpawnedTutorialFillsTheSafeAreaAboveItsSiblings) {
  // A phone-shaped screen with a notch on top and a home bar below (pixels).
  Screen::Metrics().drawableSize = {540, 960};
  game->world.Module<UiModule>().SetSafeAreaInsets({0.0f, 40.0f, 0.0f, 90.0f});
  // This sibling comes first and takes index 0, so the tutorial has to come after it, at index 1,
  // to be drawn on top.
  GameObject::Create("Other")->AddComponent<RectTransform>()->SetParent(safeArea, false);
  // Gives the safe area a frame to take up the new insets before its corners are compared.
  Frames(1);

  InfoTutorial* info = Show<InfoTutorial>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetTransform()->Parent(), safeArea);
  EXPECT_EQ(info->GetTransform()->GetSiblingIndex(), 1) << "drawn last";
  glm::vec3 area[4], placed[4];
  safeArea->GetWorldCorners(area);
  info->RectTransform()->GetWorldCorners(placed);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(placed[i].x, area[i].x, 1e-3f);
    EXPECT_NEAR(placed[i].y, area[i].y, 1e-3f);
  }
  // The insets take 40 + 90 = 130 of the screen's 960 pixels in height. Without this check the
  // corner comparison would also pass if the safe area had ignored them and covered the whole
  // canvas.
  EXPECT_LT(safeArea->Rect().size.y, mainCanvas->RectTransform()->Rect().size.y) << "the insets are kept out";
  game->world.Module<UiModule>().SetSafeAreaInsets(glm::vec4(0.0f));
}

TEST_F(TutorialTest, ForceGetHandsBackTheVisibleCopyAndSpawnsAgainOnceItIsHidden) {
  auto* counter = GameObject::Create("Counter")->AddComponent<AppearanceCounter>();
  InfoTutorial* info = ShowFully<InfoTutorial>();
  ASSERT_NE(info, nullptr);
  // The counter was made before the showing, so exactly one completed appearance is expected.
  EXPECT_EQ(counter->count, 1);
  EXPECT_EQ(tutorials->ForceGet<InfoTutorial>(), info);
  EXPECT_EQ(tutorials->HandTutorials().size(), 1u);

  info->Dissapear();
  // The copy goes inactive when it returns to the pool. Before that, the pool count below would
  // still be 0.
  FramesUntil([&] { return !info->GetGameObject()->ActiveSelf(); });
  EXPECT_EQ(Pooled<InfoTutorial>(), 1);
  InfoTutorial* again = tutorials->ForceGet<InfoTutorial>();
  EXPECT_EQ(again, info) << "the pool hands back the same copy";
  EXPECT_TRUE(info->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Pooled<InfoTutorial>(), 0);
  EXPECT_EQ(tutorials->HandTutorials().size(), 1u) << "listed once";

  // A second ForceGet before it is shown finds no visible copy: a second one.
  InfoTutorial* second = tutorials->ForceGet<InfoTutorial>();
  // The first copy is active but has not been shown, so it is not visible. ForceGet goes by
  // visibility, which is why callers should show a copy before asking for the type again.
  EXPECT_NE(second, info);
  EXPECT_EQ(tutorials->HandTutorials().size(), 2u);
}

TEST_F(TutorialTest, HideOfATypeWithNoVisibleCopySpawnsOneAndPutsItStraightBack) {
  tutorials->Hide<SwipeHandTutorial>();
  Frames(5);
  // The one pooled copy is the proof that Hide spawned it, since nothing had asked for this type
  // before.
  EXPECT_EQ(Pooled<SwipeHandTutorial>(), 1);
  EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Warning), 0);
}

TEST_F(TutorialTest, AMissingTemplateIsLoggedAndGivesTheLastKnownCopy) {
  // Declared ahead of the lookups that log errors on purpose.
  ExpectedErrors errors;
  TapHandTutorial* tap = ShowFully<TapHandTutorial>();
  ASSERT_NE(tap, nullptr);
  tap->Disappear(std::nullopt, std::nullopt, false);
  Frames(5);
  // Cleared only after the tap tutorial has been made and hidden. The system then knows a copy of
  // one type but has no template for either, so the first lookup below falls back to that copy and
  // the second gives null.
  tutorials->handTutorialPrefabs.clear();

  EXPECT_EQ(tutorials->ForceGet<TapHandTutorial>(), tap) << "the hidden copy";
  EXPECT_EQ(tutorials->ForceGet<InfoTutorial>(), nullptr);
  EXPECT_TRUE(log.Contains(
      "Tutorial prefab can not be found on handTutorialPrefabs List. Please add prefab to list on "
      "TutorialService!"));
  tutorials->Hide<InfoTutorial>();  // nothing to hide: nothing happens
}

TEST_F(TutorialTest, WithoutAMainCanvasNothingIsSpawnedAndTheNextCanvasIsFoundAgain) {
  ExpectedErrors errors;
  // Destroyed at once rather than at the end of the frame, so the next lookup already finds no
  // canvas. The safe area goes with it, and the fixture's pointers to both must not be used until
  // MakeMainCanvas sets them again.
  Object::DestroyImmediate(mainCanvas->GetGameObject());
  EXPECT_EQ(tutorials->ForceGet<TapHandTutorial>(), nullptr);
  EXPECT_TRUE(log.Contains(
      LogType::Error, "TutorialSystem cannot show a tutorial: no main canvas with a safe area was found"));

  MakeMainCanvas();
  Frames(1);
  TapHandTutorial* tap = tutorials->ForceGet<TapHandTutorial>();
  ASSERT_NE(tap, nullptr);
  // safeArea now points at the new canvas's child, so this shows that the system did not hold on
  // to the destroyed one.
  EXPECT_EQ(tap->GetTransform()->Parent(), safeArea);
}

TEST_F(TutorialTest, InitializationTakesTheTutorialsAlreadyAmongTheWindows) {
  // Made directly from the template and not through the system, so the pool has no record of it.
  // TemplateOf reads the current system's list and so has to be called before that system is
  // destroyed below.
  GameObject* object = GameObject::Instantiate(TemplateOf<CameraMovementTutorial>(), safeArea, false);
  auto* placed = object->GetComponent<CameraMovementTutorial>();
  Frames(1);  // registers with WindowSystem
  Object::DestroyImmediate(tutorials->GetGameObject());
  // Asking again builds a new system, whose initialization picks up the placed tutorial. The
  // fixture's own pointer still refers to the destroyed one, so the rest of the test uses fresh.
  TutorialSystem* fresh = Korvo::GetSystem<TutorialSystem>();
  ASSERT_NE(fresh, nullptr);
  ASSERT_EQ(fresh->HandTutorials().size(), 1u);
  EXPECT_EQ(fresh->HandTutorials().front(), placed);

  // Placed by hand, it is not the pool's: hidden, it stays where it is.
  IWindowExtentions::Show(placed);
  FramesUntil([&] { return placed->IsVisible(); });
  placed->Dissapear();
  // Five frames are 0.5 s, time for the fade to end and for a return to the pool to show, if one
  // were made.
  Frames(5);
  EXPECT_FALSE(placed->IsVisible());
  EXPECT_TRUE(object->ActiveSelf());
  // Handing the pool an object it did not spawn could show up here as a warning.
  EXPECT_EQ(log.Count(LogType::Warning), 0);
}

}  // namespace
}  // namespace korvo::game::testing
