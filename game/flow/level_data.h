#pragma once
// LevelData: an ordinary level: the template of its content and the length
// of its clock.
#include "engine/world/game_object.h"
#include "engine/world/object.h"
#include "game/flow/base_level.h"

namespace korvo::game {

class LevelData : public BaseLevel {
 public:
  /// The level's content (pile, tray, goals, clock), copied by the level controller.
  Ref<GameObject> levelTemplate;
  /// Seconds on the level clock (scaled game time); usually 120.
  float levelDuration = 120.0f;
};

}  // namespace korvo::game
