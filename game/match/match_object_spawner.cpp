/*
 * Gathers the match objects below this one into two lists, all and goal-counting, and passes both
 * to one event.
 */
#include "game/match/match_object_spawner.h"

#include "engine/world/game_object.h"
#include "game/core/events/match_events.h"
#include "game/core/korvo.h"
#include "game/flow/level_system.h"
#include "game/match/match_object.h"

namespace korvo::game {

LevelSystem* MatchObjectSpawner::GetLevelSystem() {
  if (!_levelSystem) _levelSystem = Korvo::GetSystem<LevelSystem>();
  return _levelSystem.Get();
}

void MatchObjectSpawner::CreateMacthObjects() {
  LevelSystem* levels = GetLevelSystem();
  // Returns before the clearing, so without a current level the lists of the last announcement
  // stay.
  if (!levels || !levels->CurrentLevel()) return;
  // Both lists are emptied first, or a second enabling would add the objects again.
  allMatchObjects.clear();
  goalMatchObjects.clear();
  // Depth first, parents before children, siblings in order; inactive objects stay out.
  for (MatchObject* matchObject : GetGameObject()->GetComponentsInChildren<MatchObject>()) {
    allMatchObjects.emplace_back(matchObject);
    if (matchObject->SetGoal()) goalMatchObjects.emplace_back(matchObject);
  }
  MatchObjectsLoadedEvent::Create(allMatchObjects, goalMatchObjects);
}

}  // namespace korvo::game
