#pragma once
// LevelPanel: writes the player's level ("LEVEL 5") and the next one ("6")
// into two labels whenever a level has loaded and whenever it is shown.
#include "engine/ui/text.h"
#include "engine/world/component.h"
#include "game/core/events/events.h"
#include "game/flow/level_system.h"

namespace korvo::game {

class LevelPanel : public Component {
 public:
  Ref<Text> levelText;
  Ref<Text> levelNextText;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnLevelLoadedEvent(const LevelLoadedEvent& event);

 private:
  void ShowLevelNumber();

  /// Fetched from the registry on first use.
  Ref<LevelSystem> _levelSystem;
};

}  // namespace korvo::game
