// The goal row and the hand tutorials of the first levels: the info card
// comes first on level 1, the camera-movement hint follows up to level 3.
#include <gtest/gtest.h>

#include "content/ui/tutorial_templates.h"
#include "engine/ui/ui.h"
#include "game/ui/static_main_canvas.h"
#include "game/ui/tutorials/tutorial_system.h"
#include "tests/game/match/goals/goals_fixture.h"

namespace korvo::game::testing {
namespace {

// The level index decides which tutorials appear around the goal row. The fixture sets up a main
// canvas and the tutorial templates before the panel, because loading a level can show a card at
// once. Tests then load content, let time run and look for a tutorial on screen, while the panel's
// alpha tells whether the row is hidden.
class GoalTutorialsTest : public GoalsTest {
 protected:
  GoalTutorialsTest() {
    GameObject* canvasObject = GameObject::Create("MainCanvas");
    canvasObject->SetActive(false);
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasGroup>();
    canvasObject->AddComponent<StaticMainCanvas>();
    GameObject* safe = GameObject::Create("SafeArea");
    safe->AddComponent<RectTransform>()->SetParent(canvasObject->GetTransform(), false);
    safe->AddComponent<SafeAreaFitter>();
    canvasObject->SetActive(true);
    Frames(1);  // the canvas registers with WindowSystem
    // Must be set before a level loads, since the tutorials are made from these templates.
    Korvo::GetSystem<TutorialSystem>()->handTutorialPrefabs = BuildTutorialTemplates();
    panel = MakeGoalPanel();
  }

  // Runs no frames after activation, so a test can check the very first state of the row.
  void LoadLevel() {
    MatchObjectSpawner* spawner = MakeLevelContent();
    MakeGoalObject("a", 11)->GetTransform()->SetParent(spawner->GetTransform(), false);
    spawner->GetGameObject()->SetActive(true);
  }
  template <class T>
  static T* Shown() {
    // An instance that exists but is neither visible nor appearing does not count, such as one
    // that is on its way out.
    for (T* tutorial : FindObjectsByType<T>())
      if (tutorial->IsVisible() || tutorial->IsAppearing()) return tutorial;
    return nullptr;
  }
  float PanelAlpha() const { return panel->parentRect->GetComponent<CanvasGroup>()->Alpha(); }

  GoalPanel* panel = nullptr;
};

TEST_F(GoalTutorialsTest, OnTheFirstLevelTheRowWaitsHiddenUntilTheInfoCardHasGone) {
  UseLevel(1);
  LoadLevel();
  EXPECT_EQ(PanelAlpha(), 0.0f);
  InfoTutorial* info = Shown<InfoTutorial>();
  ASSERT_NE(info, nullptr);
  Seconds(2.0);
  EXPECT_TRUE(panel->GoalUIs().empty()) << "no goals while the card is up";
  EXPECT_EQ(PanelAlpha(), 0.0f);
  info->Dissapear();
  Frames(3);
  EXPECT_EQ(PanelAlpha(), 1.0f);
  EXPECT_EQ(panel->GoalUIs().size(), 1u);
  EXPECT_EQ(Shown<CameraMovementTutorial>(), nullptr) << "only after the entrance";
  // The entrance takes about 0.4 + 1.0 + 0.2 = 1.6 s, so the hint has had time to follow it.
  Seconds(2.5);
  EXPECT_NE(Shown<CameraMovementTutorial>(), nullptr);
}

TEST_F(GoalTutorialsTest, TheCameraHintFollowsTheEntranceUpToLevelThreeOnly) {
  for (const auto& [level, hint] : {std::pair{3, true}, {4, false}}) {
    UseLevel(level);
    LoadLevel();
    EXPECT_EQ(PanelAlpha(), 1.0f) << level;
    EXPECT_EQ(Shown<InfoTutorial>(), nullptr) << level;
    Seconds(2.5);
    EXPECT_EQ(Shown<CameraMovementTutorial>() != nullptr, hint) << level;
    // Both levels run in one world; a hint left open from level 3 would be found again on level 4,
    // where none is expected.
    if (auto* shown = Shown<CameraMovementTutorial>()) shown->Dissapear();
    Seconds(1.0);
  }
}

}  // namespace
}  // namespace korvo::game::testing
