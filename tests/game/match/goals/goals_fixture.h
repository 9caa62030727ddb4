#pragma once
// The match fixture plus what the goal row, the clock and the star counter
// need: a level list whose current level is a normal level of 90 s (position
// 5, past the tutorials' levels), a canvas, and builders for the panels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/time.h"
#include "game/flow/all_levels.h"
#include "game/flow/level_data.h"
#include "game/flow/level_system.h"
#include "game/match/goal_panel.h"
#include "game/match/goal_ui.h"
#include "game/match/match_object_spawner.h"
#include "game/match/star_panel.h"
#include "game/match/star_system.h"
#include "game/match/time_panel.h"
#include "game/screens/restart_button.h"
#include "tests/game/match/match_fixture.h"

namespace korvo::game::testing {

/// Every record of one event type, with the frame it came in.
template <class E>
class EventLog : public Component {
 public:
  std::vector<int64_t> frames;
  void OnEnabled() override { EventManager::RegisterHandler<E>(this, &EventLog::On); }
  void OnDisabled() override { EventManager::UnregisterHandler<E>(this, &EventLog::On); }
  void On(const E&) { frames.push_back(Time::FrameCount()); }
  size_t Count() const { return frames.size(); }
};

class GoalsTest : public MatchTest {
 protected:
  static constexpr int kLevelPosition = 5;

  GoalsTest() {
    levels = Korvo::GetSystem<LevelSystem>();
    levels->allLeves = std::make_shared<AllLevels>();
    for (int i = 0; i < 12; ++i) {
      auto level = std::make_shared<LevelData>();
      level->id = std::to_string(i);
      level->levelDuration = 90.0f;
      levels->allLeves->Levels.push_back(level);
    }
    UseLevel(kLevelPosition);
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
  }

  /// Makes the level at position current (and the highest reached).
  void UseLevel(int position) {
    levels->SetLevelIndex(position);
    levels->ConfigureAndLoadLevel();
  }
  LevelData* CurrentLevelData() const { return dynamic_cast<LevelData*>(levels->CurrentLevel()); }

  /// A rectangle under parent; in the template store when asTemplate is set.
  static RectTransform* Rect(const char* name, Transform* parent, bool asTemplate = false) {
    GameObject* object = asTemplate ? GameObject::CreateTemplate(name) : GameObject::Create(name);
    auto* rect = object->AddComponent<RectTransform>();
    if (parent) rect->SetParent(parent, false);
    return rect;
  }

  /// An entry template: a count label, a picture and an inactive tick.
  GoalUI* MakeGoalUITemplate() {
    RectTransform* root = Rect("GoalUI", nullptr, true);
    auto* entry = root->GetGameObject()->AddComponent<GoalUI>();
    entry->goalText = Rect("Count", root, true)->GetGameObject()->AddComponent<Text>();
    entry->targetObjectRawImage = Rect("Picture", root, true)->GetGameObject()->AddComponent<RawImage>();
    GameObject* tick = Rect("Tick", root, true)->GetGameObject();
    tick->SetActive(false);
    entry->tick = tick;
    return entry;
  }

  /// The goal row on the canvas with a backdrop; no render rig unless a test adds one.
  GoalPanel* MakeGoalPanel() {
    RectTransform* root = Rect("GoalPanel", canvas);
    root->GetGameObject()->SetActive(false);
    RectTransform* moving = Rect("Panel", root);
    moving->GetGameObject()->AddComponent<CanvasGroup>();
    auto* backdrop = Rect("Backdrop", root)->GetGameObject()->AddComponent<Image>();
    backdrop->SetColor({0, 0, 0, 1});
    auto* panel = root->GetGameObject()->AddComponent<GoalPanel>();
    panel->goalUITemplate = MakeGoalUITemplate();
    panel->goalUiParent = Rect("Entries", moving);
    panel->parentRect = moving;
    panel->startAncPos = {0, 400, 0};
    panel->middleAncPos = {0, 0, 0};
    panel->endAncPos = {0, 300, 0};
    panel->duration1 = 0.4f;
    panel->duration2 = 0.2f;
    panel->delay = 1.0f;
    panel->ease1 = Ease::Linear;
    panel->ease2 = Ease::Linear;
    panel->transparentBG = backdrop;
    panel->transparcyValue = 0.6f;
    root->GetGameObject()->SetActive(true);
    return panel;
  }

  /// A heap object for the level content: a type, a goal flag and a priority.
  MatchObject* MakeGoalObject(const std::string& name, int type, bool setGoal = true, int priority = 0) {
    MatchObject* object = MakeMatchObject(name, type);
    object->setGoal = setGoal;
    object->goalPriority = priority;
    return object;
  }

  /// Level content: an inactive root with the spawner; objects go under it before it is activated.
  MatchObjectSpawner* MakeLevelContent() {
    GameObject* root = GameObject::Create("Level");
    root->SetActive(false);
    return root->AddComponent<MatchObjectSpawner>();
  }

  /// The clock on the canvas with its canvas group and a restart button beside it.
  TimePanel* MakeTimePanel() {
    RectTransform* root = Rect("TimePanel", canvas);
    root->GetGameObject()->SetActive(false);
    root->GetGameObject()->AddComponent<CanvasGroup>();
    auto* panel = root->GetGameObject()->AddComponent<TimePanel>();
    panel->timeText = Rect("Time", root)->GetGameObject()->AddComponent<Text>();
    panel->restartButton = Rect("Restart", canvas)->GetGameObject()->AddComponent<RestartButton>();
    root->GetGameObject()->SetActive(true);
    return panel;
  }

  /// The star counter on the canvas: its icon and its label.
  StarPanel* MakeStarPanel() {
    RectTransform* root = Rect("StarPanel", canvas);
    root->GetGameObject()->SetActive(false);
    auto* panel = root->GetGameObject()->AddComponent<StarPanel>();
    RectTransform* icon = Rect("StarIcon", root);
    icon->SetAnchoredPosition({200, 400});
    panel->starIcon = icon->GetGameObject()->AddComponent<Image>();
    panel->starCountText = Rect("StarCount", root)->GetGameObject()->AddComponent<Text>();
    panel->starIconSprite = std::make_shared<Sprite>();
    root->GetGameObject()->SetActive(true);
    return panel;
  }

  static void Merge(int type, int combo = 1) {
    MatchCompleteEvent::Create(combo, {}, glm::vec3(0.0f), type).Send();
  }

  LevelSystem* levels = nullptr;
  RectTransform* canvas = nullptr;
};

}  // namespace korvo::game::testing
