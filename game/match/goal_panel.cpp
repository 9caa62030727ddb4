/*
 * Builds the goal entries, plays the panel's entrance and counts merges off the entries. The
 * loaded event starts EntranceFlow, which awaits CreateGoals before it moves the panel, so the
 * entries are in place when it glides in. Both flows can be overtaken while they wait, so each
 * takes a number at its start and compares it with the panel's counter after waiting. goalUIs
 * links the two halves: the build fills it, and match events look up their type in it.
 */
#include "game/match/goal_panel.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/texture_2d.h"
#include "engine/routine/wait.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "engine/world/game_object.h"
#include "game/core/events/match_events.h"
#include "game/core/korvo.h"
#include "game/flow/level_system.h"
#include "game/match/goal_ui.h"
#include "game/match/match_object.h"
#include "game/match/render_camera.h"
#include "game/ui/i_window_extentions.h"
#include "game/ui/tutorials/camera_movement_tutorial.h"
#include "game/ui/tutorials/info_tutorial.h"
#include "game/ui/tutorials/tutorial_system.h"

namespace korvo::game {
namespace {

/// Objects of one type that one merge takes off its goal.
constexpr int kMergedObjects = 3;
/// The info tutorial comes before the goals on this level only.
constexpr int kInfoTutorialLevel = 1;
/// The camera-movement tutorial follows the goals up to this level.
constexpr int kLastCameraTutorialLevel = 3;

glm::vec2 Anchored(const glm::vec3& position) { return {position.x, position.y}; }

}  // namespace

// ---- hooks --------------------------------------------------------------------

void GoalPanel::OnEnabled() {
  EventManager::RegisterHandler<MatchObjectsLoadedEvent>(this, &GoalPanel::OnMatchObjectsLoadedEvent);
  EventManager::RegisterHandler<MatchCompleteEvent>(this, &GoalPanel::OnMatchCompleteEvent);
}

void GoalPanel::OnDisabled() {
  EventManager::UnregisterHandler<MatchObjectsLoadedEvent>(this, &GoalPanel::OnMatchObjectsLoadedEvent);
  EventManager::UnregisterHandler<MatchCompleteEvent>(this, &GoalPanel::OnMatchCompleteEvent);
}

int GoalPanel::HighestLevelNumber() {
  // Looked up on first use and again whenever the reference is empty. Without a level system the
  // number is 0, so the info tutorial is skipped.
  if (!_levelSystem) _levelSystem = Korvo::GetSystem<LevelSystem>();
  const LevelSystem* levels = _levelSystem.Get();
  return levels ? levels->HighestLevelNumber() : 0;
}

void GoalPanel::SetPanelAlpha(float alpha) const {
  RectTransform* rect = parentRect.Get();
  if (auto* group = rect ? rect->GetComponent<CanvasGroup>() : nullptr) group->SetAlpha(alpha);
}

// ---- the entrance -------------------------------------------------------------

void GoalPanel::OnMatchObjectsLoadedEvent(const MatchObjectsLoadedEvent& event) {
  // The record's lists live only for the send; the entrance keeps a copy.
  EntranceFlow(this, {event.goalMatchObjects.begin(), event.goalMatchObjects.end()});
}

// Static, with the panel passed as a Ref, because the flow can outlive the panel: after each wait
// the Ref tells whether the panel still exists, which a plain this could not. The number must be
// tested after the Ref, as superseded does, since reading it needs a live panel.
Task<> GoalPanel::EntranceFlow(Ref<GoalPanel> panel, std::vector<Ref<MatchObject>> goalMatchObjects) {
  const int number = ++panel->entranceNumber;
  auto superseded = [&panel, number] { return !panel || panel->entranceNumber != number; };

  RectTransform* rect = panel->parentRect.Get();
  if (rect) {
    // A move left over from an earlier entrance would otherwise keep pulling the panel away from
    // its start position.
    Tweens::Kill(rect);
    rect->SetAnchoredPosition(Anchored(panel->startAncPos));
  }
  if (Image* backdrop = panel->transparentBG.Get()) {
    Tweens::Kill(backdrop);
    backdrop->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  }

  if (panel->HighestLevelNumber() == kInfoTutorialLevel) {
    panel->SetPanelAlpha(0.0f);
    TutorialSystem* tutorials = Korvo::GetSystem<TutorialSystem>();
    Ref<InfoTutorial> tutorial = tutorials ? tutorials->ForceGet<InfoTutorial>() : nullptr;
    IWindowExtentions::Show(tutorial.Get());
    // A tutorial that could not be made, or went away, is not waited for.
    co_await WaitUntil([&] { return superseded() || !tutorial || tutorial->IsDissappered(); });
    if (superseded()) co_return;
    panel->SetPanelAlpha(1.0f);
  }

  co_await panel->CreateGoals(std::move(goalMatchObjects));
  if (superseded()) co_return;

  // Fetched again after the waits, because the rect or backdrop may have been destroyed meanwhile
  // and the earlier raw pointers would dangle.
  rect = panel->parentRect.Get();
  Image* backdrop = panel->transparentBG.Get();
  co_await WhenAll(
      UiTweens::AnchoredMove(rect, Anchored(panel->middleAncPos), panel->duration1).SetEase(panel->ease1),
      UiTweens::Fade(backdrop, panel->transparcyValue, panel->duration1));
  if (superseded()) co_return;
  co_await Delay(panel->delay);
  if (superseded()) co_return;
  rect = panel->parentRect.Get();
  backdrop = panel->transparentBG.Get();
  co_await WhenAll(
      UiTweens::AnchoredMove(rect, Anchored(panel->endAncPos), panel->duration2).SetEase(panel->ease2),
      UiTweens::Fade(backdrop, 0.0f, panel->duration2));
  if (superseded()) co_return;

  if (panel->HighestLevelNumber() <= kLastCameraTutorialLevel) {
    if (TutorialSystem* tutorials = Korvo::GetSystem<TutorialSystem>())
      IWindowExtentions::Show(tutorials->ForceGet<CameraMovementTutorial>());
  }
}

// ---- building the goals -------------------------------------------------------

std::vector<Goal> GoalPanel::BuildGoals(std::span<const Ref<MatchObject>> goalMatchObjects) {
  // Sorting first means a type takes its place from its highest-priority object. For example,
  // types 5, 7, 5 with priorities 0, 2, 0 sort to 7, 5, 5 and give the goals 7 with count 1 and 5
  // with count 2. Empty references are left out of the counts.
  std::vector<const MatchObject*> sorted;
  sorted.reserve(goalMatchObjects.size());
  for (const Ref<MatchObject>& matchObject : goalMatchObjects)
    if (matchObject) sorted.push_back(matchObject.Get());
  // The sort has to be stable, since that is what keeps objects of equal priority in level order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const MatchObject* a, const MatchObject* b) {
    return a->GoalPriority() > b->GoalPriority();
  });
  std::vector<Goal> goals;
  for (const MatchObject* matchObject : sorted) {
    const int type = matchObject->MatchObjectType();
    auto found = std::find_if(goals.begin(), goals.end(),
                              [type](const Goal& goal) { return goal.MatchObjectType == type; });
    if (found != goals.end())
      ++found->MatchObjectCount;
    else
      goals.emplace_back(type, 1);
  }
  return goals;
}

Task<> GoalPanel::CreateGoals(std::vector<Ref<MatchObject>> goalMatchObjects) {
  return CreateGoalsFlow(this, std::move(goalMatchObjects));
}

Task<> GoalPanel::CreateGoalsFlow(Ref<GoalPanel> panel, std::vector<Ref<MatchObject>> goalMatchObjects) {
  // Raising the counter makes an older build stop after its current render. It has its own counter
  // because CreateGoals is public and can be called without an entrance.
  const int number = ++panel->goalsNumber;
  const std::vector<Goal> goals = BuildGoals(goalMatchObjects);
  panel->ClearGoals();
  if (!goals.empty() && !panel->goalUITemplate)
    Log::Error("GoalPanel '{}' has no goalUITemplate; no goals are shown.", panel->Name());
  if (!goals.empty() && !panel->renderCamera)
    Log::Warning("GoalPanel '{}' has no renderCamera; the goals show no pictures.", panel->Name());

  for (const Goal& goal : goals) {
    if (!panel->goalUITemplate) break;
    GoalUI* entry = GameObject::Instantiate(panel->goalUITemplate.Get(), panel->goalUiParent.Get());
    if (!entry) break;
    Ref<GoalUI> entryRef = entry;
    // The first goal object of the type in level order gives the picture.
    Ref<MatchObject> first;
    for (const Ref<MatchObject>& matchObject : goalMatchObjects)
      if (matchObject && matchObject->MatchObjectType() == goal.MatchObjectType) {
        first = matchObject;
        break;
      }
    std::shared_ptr<Texture2D> texture;
    // The flow can pause here for each entry, and the panel, the new entry or the pictured object
    // may be gone afterwards. That is why all three are held as Refs and tested below.
    if (RenderCamera* rig = panel->renderCamera.Get()) texture = co_await rig->GetRender(first.Get());
    // The entry is not in goalUIs yet, so ClearGoals cannot reach it and it has to be destroyed
    // here. A missing panel or a newer build ends the whole flow; a missing object drops just this
    // goal and the loop goes on.
    if (!panel || panel->goalsNumber != number || !first) {
      if (entryRef) Object::Destroy(entryRef->GetGameObject());
      if (!panel || panel->goalsNumber != number) co_return;
      continue;
    }
    if (!entryRef) continue;
    entryRef->Initialize(*first, goal.MatchObjectCount, std::move(texture));
    // Stored only once initialized, so a merge never counts down an entry that has no count yet.
    panel->goalUIs[goal.MatchObjectType] = entryRef;
  }
  co_await NextFrame();
}

void GoalPanel::ClearGoals() {
  for (auto& [type, entry] : goalUIs)
    if (GoalUI* live = entry.Get()) Object::Destroy(live->GetGameObject());
  goalUIs.clear();
}

// ---- counting -----------------------------------------------------------------

void GoalPanel::OnMatchCompleteEvent(const MatchCompleteEvent& event) {
  auto found = goalUIs.find(event.matchObjectType);
  if (found == goalUIs.end() || !found->second) return;
  // An entry ignores further calls once complete, so a count that is not a multiple of three still
  // works: from 2, the first two calls reach 0 and the third does nothing. Finished entries stay
  // in the map until the next ClearGoals, which is why later merges of their type get this far.
  for (int i = 0; i < kMergedObjects; ++i) found->second->DecreaseCount();
  if (AllGoalsComplete()) MatchStateCompleteEvent::Create().Send();
}

// An empty map would count as complete, but the caller gets here only after finding a live entry.
bool GoalPanel::AllGoalsComplete() const {
  // An entry destroyed from outside can no longer be counted; it does not hold the level back.
  return std::all_of(goalUIs.begin(), goalUIs.end(),
                     [](const auto& entry) { return !entry.second || entry.second->IsComplete(); });
}

}  // namespace korvo::game
