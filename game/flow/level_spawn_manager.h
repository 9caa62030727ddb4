#pragma once
// LevelSpawnManager: creates the copy of a level's template at the world
// origin (in the active scene, the game scene just loaded) and destroys it
// again on the next unload.
#include "engine/world/game_object.h"
#include "engine/world/object.h"
#include "game/flow/level_data_spawn_controller.h"

namespace korvo::game {

class LevelSpawnManager : public LevelDataSpawnController {
 public:
  LevelSpawnManager() = default;
  /// A copy starts without content: it must never destroy the original's level.
  LevelSpawnManager(const LevelSpawnManager& other);
  ~LevelSpawnManager() override;

  /// The copy of the level template now in the scene, or none.
  Ref<GameObject> instantiatedLevel;

  /// Copies data.levelTemplate at the origin, unrotated; nothing without a template.
  void Spawn(const LevelData& data) override;
  /// Destroys the copy (at the end of the frame), when there is one.
  void Despawn() override;
};

}  // namespace korvo::game
