/*
 * Drops its flag before asking for the level load, so further presses are ignored until OnEnabled
 * raises it.
 */
#include "game/screens/play_button.h"

#include "game/core/korvo.h"
#include "game/flow/level_system.h"

namespace korvo::game {

void PlayButton::_StartFirstLevel() {
  if (!canEnter) return;
  canEnter = false;
  if (LevelSystem* levels = Korvo::GetSystem<LevelSystem>()) levels->ConfigureAndLoadLevel();
}

}  // namespace korvo::game
