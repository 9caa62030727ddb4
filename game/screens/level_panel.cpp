#include "game/screens/level_panel.h"

#include <cstdint>
#include <string>

#include "game/core/korvo.h"
#include "game/flow/level_system.h"

namespace korvo::game {

void LevelPanel::OnEnabled() {
  EventManager::RegisterHandler<LevelLoadedEvent>(this, &LevelPanel::OnLevelLoadedEvent);
  // The play screen that holds the panel is hidden while levels load, so the
  // event alone would leave the labels at the first level's number.
  ShowLevelNumber();
}

void LevelPanel::OnDisabled() {
  EventManager::UnregisterHandler<LevelLoadedEvent>(this, &LevelPanel::OnLevelLoadedEvent);
}

void LevelPanel::OnLevelLoadedEvent(const LevelLoadedEvent&) { ShowLevelNumber(); }

void LevelPanel::ShowLevelNumber() {
  if (!_levelSystem.Get()) _levelSystem = Ref<LevelSystem>(Korvo::GetSystem<LevelSystem>());
  LevelSystem* levels = _levelSystem.Get();
  if (!levels) return;
  const int number = levels->HighestLevelNumber();
  if (Text* text = levelText.Get()) text->SetText("LEVEL " + std::to_string(number));
  // Widened: a stored number at the top of int must not overflow the next level's label.
  if (Text* text = levelNextText.Get()) text->SetText(std::to_string(static_cast<int64_t>(number) + 1));
}

}  // namespace korvo::game
