// The loading window's fades, the shared cover steps of loads, and the scene
// system's load behind the cover.
#include "game/flow/loading_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/loading_apperable.h"
#include "game/flow/scene_system.h"
#include "tests/game/core/test_systems.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

/// Runs the cover steps on its own component, as a controller does.
class Cover : public Component, public ILoadingApperable {};

// Shared set-up for the fade tests: the owner component runs the cover routines, so they do not
// depend on the window's object staying active or alive. A test must assign window before it calls
// Alpha or Frames, since the fixture leaves it null.
class LoadingWindowTest : public SystemTest {
 protected:
  LoadingWindowTest() { owner = GameObject::Create("Owner")->AddComponent<Cover>(); }

  LoadingWindow* MakeWindow() {
    GameObject* object = GameObject::Create("LoadingWindow");
    object->AddComponent<RectTransform>();
    // The group starts at 0.4 so that a later reading of 1 can only come from the window's own
    // initialisation. The group has to be on the object before the window is added, because that
    // initialisation sets its alpha.
    object->AddComponent<CanvasGroup>()->SetAlpha(0.4f);
    return object->AddComponent<LoadingWindow>();
  }
  float Alpha() const { return window->CanvasGroup()->Alpha(); }
  /// Runs frames, writing the alpha after each.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      game->world.Frame(0.1);
      alphas.push_back(Alpha());
    }
  }
  /// The alphas written, repeats dropped, rounded to hundredths.
  std::vector<float> Steps() const {
    std::vector<float> steps;
    for (float alpha : alphas) {
      const float rounded = std::round(alpha * 100.0f) / 100.0f;
      // Only neighbouring repeats are dropped, so a value that returns later is kept: 1, 1, 0.667,
      // 0.333 becomes 1, 0.67, 0.33. Rounding first keeps float noise from counting as a step.
      if (steps.empty() || steps.back() != rounded) steps.push_back(rounded);
    }
    return steps;
  }

  Cover* owner = nullptr;
  LoadingWindow* window = nullptr;
  std::vector<float> alphas;
};

TEST_F(LoadingWindowTest, StartsOpaqueAndFadesLinearlyOverAThirdOfASecondBlockingInputOnTheWayOut) {
  window = MakeWindow();
  EXPECT_EQ(Alpha(), 1.0f) << "initialisation makes the cover opaque";
  window->SetCanvasGroupAlpha(0.5f);
  EXPECT_EQ(Alpha(), 0.5f);

  window->Appear(std::nullopt, std::nullopt);
  // Appear sets the alpha to 0 at once, before a frame has run, so the starting value is written
  // by hand here.
  alphas = {Alpha()};
  // Three frames carry the fade from 0 to 1 in thirds; the others hold the end value and vanish as
  // repeats.
  Frames(5);
  EXPECT_THAT(Steps(), ElementsAre(0.0f, 0.33f, 0.67f, 1.0f));
  EXPECT_TRUE(window->IsVisible());

  window->Disappear(std::nullopt, std::nullopt, false);
  alphas = {Alpha()};
  Frames(2);
  EXPECT_TRUE(window->CanvasGroup()->BlocksRaycasts()) << "touches stay swallowed while it fades";
  Frames(3);
  EXPECT_THAT(Steps(), ElementsAre(1.0f, 0.67f, 0.33f, 0.0f));
  EXPECT_FALSE(window->IsVisible());
  EXPECT_FALSE(window->CanvasGroup()->BlocksRaycasts());
  // The faded window is hidden by its alpha alone; its object stays active, ready for the next
  // Appear.
  EXPECT_TRUE(window->GetGameObject()->ActiveSelf());
}

TEST_F(LoadingWindowTest, CoverStepsFadeOnlyForTheirLoadingTypesAndWaitForTheVisibilityToChange) {
  struct Case {
    LoadingType type;
    bool fadesIn, fadesOut;
  };
  for (const Case& c : {Case{LoadingType::None, false, false}, Case{LoadingType::InAndOut, true, true},
                        Case{LoadingType::InOnly, true, false}, Case{LoadingType::OutOnly, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    window = MakeWindow();
    game->world.Frame(0.1);

    RoutineHandle appear = StartRoutine(*owner, owner->AppearLoadingWindow(window, c.type));
    // StartRoutine runs the step up to its first wait, so a step with nothing to wait for is done
    // before any frame.
    EXPECT_EQ(appear.IsDone(), !c.fadesIn) << "without a fade the step ends at once";
    EXPECT_EQ(window->IsAppearing(), c.fadesIn);
    Frames(6);
    EXPECT_TRUE(appear.IsDone());
    EXPECT_EQ(window->IsVisible(), c.fadesIn);

    window->Appear(std::nullopt, std::nullopt);  // every case starts the way out from a shown cover
    Frames(6);
    RoutineHandle disappear = StartRoutine(*owner, owner->DisappearLoadingWindow(window, c.type));
    EXPECT_EQ(disappear.IsDone(), !c.fadesOut);
    Frames(3);
    EXPECT_EQ(disappear.IsDone(), !c.fadesOut) << "still waiting for the fade to end";
    Frames(3);
    EXPECT_TRUE(disappear.IsDone());
    // For None and InOnly no fade-out ran, so the cover shown by the Appear call above is still
    // there.
    EXPECT_EQ(window->IsVisible(), !c.fadesOut);
    Object::DestroyImmediate(window->GetGameObject());

    // A null window ends both steps at once for every loading type, so a load without a cover is
    // not held up.
    EXPECT_TRUE(StartRoutine(*owner, owner->AppearLoadingWindow(nullptr, c.type)).IsDone()) << "no window";
    EXPECT_TRUE(StartRoutine(*owner, owner->DisappearLoadingWindow(nullptr, c.type)).IsDone());
  }
}

TEST_F(LoadingWindowTest, ACoverCutOffOrDestroyedMidwayReleasesTheLoad) {
  window = MakeWindow();
  RoutineHandle appear = StartRoutine(*owner, owner->AppearLoadingWindow(window, LoadingType::InAndOut));
  Frames(1);
  // The routine runs on the owner, so switching off the window's object does not stop it. It must
  // notice that the appearance has ended, since waiting for visibility alone would hold the load
  // forever.
  window->GetGameObject()->SetActive(false);  // the appearance is over, the window never became visible
  game->world.Frame(0.1);
  EXPECT_TRUE(appear.IsDone());

  window->GetGameObject()->SetActive(true);
  window->Appear(std::nullopt, std::nullopt);
  Frames(6);
  RoutineHandle disappear = StartRoutine(*owner, owner->DisappearLoadingWindow(window, LoadingType::OutOnly));
  Frames(1);
  // The step is still waiting on this window when it is destroyed, and must finish on the next
  // frame instead of waiting for a fade that cannot end.
  Object::DestroyImmediate(window->GetGameObject());
  game->world.Frame(0.1);
  EXPECT_TRUE(disappear.IsDone());
}

// Repeats the scene load for each loading type on top of the window helpers. The expected error is
// a member, so it is in place before the test body starts the scene system.
class SceneLoadCoverTest : public LoadingWindowTest, public ::testing::WithParamInterface<LoadingType> {
 protected:
  // The game scene starts the level system, which has no level list here.
  korvo::testing::ExpectedErrors noLevelList{{"CurrentLevel number is out of index"}};
};

TEST_P(SceneLoadCoverTest, TheSceneSystemFadesInAndOutAroundTheSlotLoad) {
  game->world.Scenes().AddToBuildList("Scenes/Game.scene",
                                      [](Scene& scene) { GameObject::Create("Ground", scene); });
  window = MakeWindow();
  GameObject* root = GameObject::Create("Systems");
  // The object is inactive while the component is added, so gameScenes is filled in before the
  // scene system becomes active.
  root->SetActive(false);
  SceneSystem* scenes = root->AddComponent<SceneSystem>();
  scenes->gameScenes = {{"Scenes/Game.scene"}};
  root->SetActive(true);
  game->world.Frame(0.1);  // the start-up call for the first level (there are no levels) happens here

  const LoadingType type = GetParam();
  int opened = -1;
  float alphaAtCallback = -1.0f;
  scenes->LoadScene("Scenes/Game.scene", 0, type, [&] { alphaAtCallback = Alpha(); });
  alphas = {Alpha()};
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    // Frames has just appended this frame's alpha, so size - 1 is its index, and opened marks the
    // alpha at which the scene was first seen open.
    if (opened < 0 && scenes->IsSceneOpen("Game")) opened = static_cast<int>(alphas.size()) - 1;
  }
  ASSERT_GE(alphaAtCallback, 0.0f) << "called back";
  ASSERT_GE(opened, 0);

  const bool in = FadesIn(type), out = FadesOut(type);
  // InAndOut expects 1, 0, 0.33, 0.67, 1, 0.67, 0.33, 0. InOnly stops at the second 1, and OutOnly
  // goes straight from the first 1 down to 0.
  std::vector<float> expected{1.0f};  // opaque from initialisation until the end of the frame
  if (in) expected.insert(expected.end(), {0.0f, 0.33f, 0.67f, 1.0f});
  if (out) expected.insert(expected.end(), {0.67f, 0.33f, 0.0f});
  EXPECT_THAT(Steps(), ElementsAreArray(expected));
  if (in) {
    EXPECT_EQ(alphas[static_cast<size_t>(opened)], 1.0f) << "the scene loads only behind a full cover";
  }
  if (out) {
    EXPECT_EQ(alphaAtCallback, 1.0f) << "the callback comes before the fade-out";
  }
  // Of the three types run here, only InOnly leaves the cover up.
  EXPECT_EQ(window->IsVisible(), in && !out);
}

// Each type runs as a test of its own with a new fixture, so no window or open scene carries over.
INSTANTIATE_TEST_SUITE_P(LoadingTypes, SceneLoadCoverTest,
                         ::testing::Values(LoadingType::InAndOut, LoadingType::InOnly, LoadingType::OutOnly));

}  // namespace
}  // namespace korvo::game::testing
