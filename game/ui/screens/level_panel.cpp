/*
 * Writes the highest level number and the one after it into two labels when a level-loaded event
 * arrives. The handler is registered on enable and removed on disable, so enabling alone does not
 * refresh the text.
 */
#include "game/ui/screens/level_panel.h"

#include <string>

#include "game/core/korvo.h"
#include "game/flow/level_system.h"

namespace korvo::game {

void LevelPanel::OnEnabled() {
  EventManager::RegisterHandler<LevelLoadedEvent>(this, &LevelPanel::OnLevelLoadedEvent);
}

void LevelPanel::OnDisabled() {
  EventManager::UnregisterHandler<LevelLoadedEvent>(this, &LevelPanel::OnLevelLoadedEvent);
}

void LevelPanel::OnLevelLoadedEvent(const LevelLoadedEvent&) {
  if (!_levelSystem.Get()) _levelSystem = Ref<LevelSystem>(Korvo::GetSystem<LevelSystem>());
  LevelSystem* levels = _levelSystem.Get();
  if (!levels) return;
  // With a highest level of 7 the labels read "LEVEL 7" and "8".
  const int number = levels->HighestLevelNumber();
  if (Text* text = levelText.Get()) text->SetText("LEVEL " + std::to_string(number));
  if (Text* text = levelNextText.Get()) text->SetText(std::to_string(number + 1));
}

}  // namespace korvo::game
