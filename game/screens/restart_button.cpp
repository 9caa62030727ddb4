/*
 * Asks for a level load on the first press, and switches its own object on and off for other code.
 */
#include "game/screens/restart_button.h"

#include "engine/world/game_object.h"
#include "game/core/korvo.h"
#include "game/flow/level_system.h"

namespace korvo::game {

void RestartButton::_RestartLevel() {
  if (!canRestart) return;
  // Stays false until OnEnabled runs again, whether or not a level system was found.
  canRestart = false;
  if (!_levelSystem.Get()) _levelSystem = Ref<LevelSystem>(Korvo::GetSystem<LevelSystem>());
  if (LevelSystem* levels = _levelSystem.Get()) levels->ConfigureAndLoadLevel();
}

void RestartButton::Show() { GetGameObject()->SetActive(true); }

void RestartButton::Hide() { GetGameObject()->SetActive(false); }

}  // namespace korvo::game
