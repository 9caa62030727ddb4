#pragma once
// LevelDataSpawnController: a scene component that creates content for
// ordinary levels. The default level controller finds every active one in the
// loaded scenes and calls them in turn.
#include "engine/world/component.h"
#include "game/flow/i_spawn_manager.h"
#include "game/flow/level_data.h"

namespace korvo::game {

class LevelDataSpawnController : public Component, public ISpawnManager<LevelData> {
 public:
  void Spawn(const LevelData& data) override = 0;
  void Despawn() override = 0;
};

}  // namespace korvo::game
