/*
 * Turns a position in the level list into a running load and advances that position on each win. A
 * load goes in a fixed order: the level is picked first, because its data names the controller
 * class, then the controller is matched, then it receives the level along with the previous
 * controller. The controller later calls back to announce that content is ready or gone.
 */
#include "game/flow/level_system.h"

#include <climits>
#include <typeindex>

#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "engine/world/game_object.h"
#include "game/core/events/game_flow_events.h"

namespace korvo::game {

// The cross-cast reaches the engine object behind the interface, whose life Get checks before
// handing out the raw pointer.
LevelSystem::ControllerRef::ControllerRef(ILevelController* levelController)
    : component(dynamic_cast<const Object*>(levelController)), controller(levelController) {}

ILevelController* LevelSystem::ControllerRef::Get() const {
  return component.IsAlive() ? controller : nullptr;
}

const SavedFieldTable& LevelSystem::SavedFields() const {
  static const SavedFieldTable table =
      InheritSavedFields(BaseSystem::SavedFields(),
                         {
                             SavedAs("Korvo.Level.CurrentLevelNumber", &LevelSystem::currentLevelNumber),
                             SavedAs("Korvo.Level.HighestLevelNumber", &LevelSystem::highestLevelNumber),
                         });
  return table;
}

void LevelSystem::SetDefaults() {
  currentLevelNumber = 1;
  highestLevelNumber = 1;
}

void LevelSystem::Initialize() { EventManager::RegisterHandler<&LevelSystem::OnGameWonEvent>(this); }

void LevelSystem::DeInitialize() {
  StopAllRoutines(*this);
  EventManager::UnregisterHandler<&LevelSystem::OnGameWonEvent>(this);
}

void LevelSystem::OnGameWonEvent(const GameWonEvent&) { IncreaseLevel(); }

void LevelSystem::IncreaseLevel() {
  const int count = allLeves ? static_cast<int>(allLeves->Levels.size()) : 0;
  // With 30 levels, position 28 moves to 29, and 29 goes back to 10.
  if (currentLevelNumber < count - 1)
    ++currentLevelNumber;
  else
    currentLevelNumber = LOOP_LEVEL_INDEX;
  // The shown number only grows; at the top of int it stays there instead of wrapping negative.
  if (highestLevelNumber < INT_MAX) ++highestLevelNumber;
}

void LevelSystem::SetLevelIndex(int levelIndex) {
  currentLevelNumber = levelIndex;
  highestLevelNumber = levelIndex;
}

void LevelSystem::SetCurrentLevelNumberViaID(std::string_view levelId) {
  // Stays -1 when nothing matches; the next SetLevel replaces that with LOOP_LEVEL_INDEX.
  currentLevelNumber = -1;
  if (!allLeves) return;
  const auto& levels = allLeves->Levels;
  for (size_t i = 0; i < levels.size(); ++i) {
    // Empty slots are skipped but still count towards the position.
    if (levels[i] && levels[i]->ID() == levelId) {
      currentLevelNumber = static_cast<int>(i);
      return;
    }
  }
}

void LevelSystem::ConfigureAndLoadLevel() {
  SetLevel();
  SetLevelContoller();
  LoadLevel();
}

void LevelSystem::SetLevel() {
  const int count = allLeves ? static_cast<int>(allLeves->Levels.size()) : 0;
  if (!allLeves || currentLevelNumber < 0 || currentLevelNumber >= count) {
    Log::Error("CurrentLevel number is out of index of AllLevels.");
    currentLevelNumber = LOOP_LEVEL_INDEX;
    if (!allLeves) {
      currentLevel = nullptr;
      return;
    }
  }
  // The reset above can lead here too: with 5 levels, position 7 first becomes 10, then 4.
  if (currentLevelNumber >= count) {
    // A list too short for the loop: play its last level rather than index past the end.
    if (count == 0) {
      Log::Error("AllLevels holds no levels; nothing is loaded.");
      currentLevel = nullptr;
      return;
    }
    Log::Error("AllLevels holds {} levels, fewer than the {} the loop needs; the last level is loaded.",
               count, LOOP_LEVEL_INDEX + 1);
    currentLevelNumber = count - 1;
  }
  currentLevel = allLeves->Levels[static_cast<size_t>(currentLevelNumber)];
  if (!currentLevel) Log::Error("Level {} of AllLevels is missing; nothing is loaded.", currentLevelNumber);
}

void LevelSystem::SetLevelContoller() {
  // Must precede the reset below. A load without a matching controller thus leaves none as the
  // previous one for the next load.
  previousLevelController = currentLevelController;
  if (!levelControllersCollected) {
    // The search runs once; controllers added under the object later are not found.
    levelControllersCollected = true;
    for (ILevelController* controller : GetGameObject()->GetComponentsInChildren<ILevelController>())
      _levelControllers.emplace_back(controller);
  }
  currentLevelController = ControllerRef();
  const ClassInfo* type = currentLevel ? currentLevel->LevelControllerType() : nullptr;
  if (!type) return;
  for (const ControllerRef& candidate : _levelControllers) {
    ILevelController* controller = candidate.Get();
    // The match is on the exact class: a controller derived from the requested class does not
    // count.
    if (controller && std::type_index(typeid(*controller)) == type->type) {
      currentLevelController = candidate;
      return;
    }
  }
}

void LevelSystem::LoadLevel() {
  // Without a controller the load ends here, and no event is sent.
  if (ILevelController* controller = currentLevelController.Get())
    controller->LoadLevel(currentLevel, previousLevelController.Get());
}

void LevelSystem::LevelLoaded(ILevel* level) { LevelLoadedEvent::Create(level).Send(); }

void LevelSystem::LevelUnLoaded() { LevelUnloadedEvent::Create().Send(); }

}  // namespace korvo::game
