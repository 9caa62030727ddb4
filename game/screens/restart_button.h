#pragma once
// RestartButton: reloads the current level once per showing; the timer
// panel hides it at each level load and shows it again.
#include "engine/world/component.h"
#include "game/flow/level_system.h"

namespace korvo::game {

class RestartButton : public Component {
 public:
  bool canRestart = true;

  void OnEnabled() override { canRestart = true; }
  void OnDisabled() override { canRestart = false; }
  /// Button handler.
  void _RestartLevel();
  void Show();
  void Hide();

 private:
  /// Fetched from the registry on first use.
  Ref<LevelSystem> _levelSystem;
};

}  // namespace korvo::game
