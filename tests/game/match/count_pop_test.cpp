// The HUD's counts pop when they change: the goal count at every step, the
// combo value when it rises. Pops that overlap must settle back at scale 1,
// or the label would stay swollen for the rest of the level.
#include <gtest/gtest.h>

#include <functional>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/match/combo_panel.h"
#include "game/match/combo_system.h"
#include "game/match/goal_ui.h"
#include "game/match/match_object.h"
#include "tests/game/match/match_fixture.h"
#include "tests/support/counting_allocator.h"

namespace korvo::game::testing {
namespace {

class CountPopTest : public MatchTest {
 protected:
  /// A labelled object under a canvas; the label is its child.
  Text* Labelled(const char* name, GameObject*& owner) {
    if (!canvas) {
      canvas = GameObject::Create("Canvas");
      canvas->AddComponent<RectTransform>();
      canvas->AddComponent<Canvas>();
    }
    owner = GameObject::Create(name);
    owner->AddComponent<RectTransform>()->SetParent(canvas->GetTransform(), false);
    GameObject* label = GameObject::Create("Label");
    label->AddComponent<RectTransform>()->SetParent(owner->GetTransform(), false);
    return label->AddComponent<Text>();
  }

  struct Popper {
    const char* name;
    Text* label;
    std::function<void()> change;
  };

  Popper GoalCount() {
    GameObject* owner = nullptr;
    Text* label = Labelled("Goal", owner);
    auto* goal = owner->AddComponent<GoalUI>();
    goal->goalText = label;
    MatchObject* kind = GameObject::Create("Kind")->AddComponent<MatchObject>();
    goal->Initialize(*kind, 30, nullptr);
    return {"goal count", label, [goal] { goal->DecreaseCount(); }};
  }

  Popper ComboValue() {
    GameObject* owner = nullptr;
    Text* label = Labelled("ComboPanel", owner);
    owner->SetActive(false);
    auto* panel = owner->AddComponent<ComboPanel>();
    panel->multiplierText = label;
    owner->SetActive(true);
    ComboSystem* combo = Korvo::GetSystem<ComboSystem>();
    return {"combo value", label, [combo] { combo->IncreseCombo(); }};
  }

  static float Scale(const Text& label) { return label.GetTransform()->LocalScale().x; }

  GameObject* canvas = nullptr;
};

TEST_F(CountPopTest, ChangesPopAndOverlappingPopsSettleAtRest) {
  for (const Popper& popper : {GoalCount(), ComboValue()}) {
    SCOPED_TRACE(popper.name);
    popper.change();
    float largest = 0.0f;
    for (int frame = 0; frame < 6; ++frame) {
      Frames(1);
      largest = std::max(largest, Scale(*popper.label));
    }
    EXPECT_GT(largest, 1.1f) << "a change is seen";
    // Three changes in quick succession, each one mid-way through the last one's pop.
    for (int i = 0; i < 3; ++i) {
      popper.change();
      Frames(2);
      EXPECT_LT(Scale(*popper.label), 1.8f) << "pops do not add up";
    }
    Seconds(1.0);
    EXPECT_FLOAT_EQ(Scale(*popper.label), 1.0f) << "back at rest";
  }
}

TEST_F(CountPopTest, ComboFallingBackToOneStaysQuiet) {
  const Popper combo = ComboValue();
  combo.change();
  Seconds(1.0);
  ASSERT_FLOAT_EQ(Scale(*combo.label), 1.0f);
  Korvo::GetSystem<ComboSystem>()->ResetCombo();
  EXPECT_EQ(std::string(combo.label->GetText()), "x1");
  for (int frame = 0; frame < 6; ++frame) {
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(*combo.label), 1.0f);
  }
}

TEST_F(CountPopTest, FramesOfAPopAllocateNothing) {
  Tweens::Reserve(250, 100);  // as the app settings do
  for (const Popper& popper : {GoalCount(), ComboValue()}) {
    SCOPED_TRACE(popper.name);
    // Warm: text is rasterized at the size it covers on screen, so each digit's first use at each size of
    // the pop fills the font atlas once. Eleven whole pops draw every digit at every one of those sizes.
    for (int i = 0; i < 11; ++i) {
      popper.change();
      Seconds(0.5);
    }
    popper.change();
    for (int frame = 0; frame < 10; ++frame) {
      korvo::testing::AllocationScope scope;
      Frames(1);
      EXPECT_EQ(scope.Allocations(), 0u) << "frame " << frame;
    }
  }
}

}  // namespace
}  // namespace korvo::game::testing
