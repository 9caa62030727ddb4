#pragma once
// PlayButton: the main menu's play handler; loads the level once per
// enabling, so a double tap does not load twice.
#include "engine/world/component.h"

namespace korvo::game {

class PlayButton : public Component {
 public:
  bool canEnter = true;

  void OnEnabled() override { canEnter = true; }
  /// Button handler.
  void _StartFirstLevel();
};

}  // namespace korvo::game
