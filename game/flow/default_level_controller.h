#pragma once
// DefaultLevelController: loads ordinary levels (LevelData) in the first game
// scene. Content comes from the spawn managers found in the loaded scenes;
// unloading also returns every pooled object of the level to its pool.
#include <vector>

#include "engine/world/object.h"
#include "game/flow/base_level_controller.h"
#include "game/flow/i_spawn_manager.h"
#include "game/flow/level_data.h"
#include "game/flow/level_data_spawn_controller.h"

namespace korvo::game {

class DefaultLevelController : public BaseLevelController<LevelData> {
 public:
  DefaultLevelController() = default;
  /// A copy collects its spawn managers again.
  DefaultLevelController(const DefaultLevelController& other);
  ~DefaultLevelController() override;

  /// gameScenes[0] of the scene system.
  ::korvo::game::SceneReference SceneReference() const override;
  /// Spawn(currentLevel) on every spawn manager in order, then one frame.
  Routine LoadLevelAssetsAndConfiguration() override;
  /// Despawn on every spawn manager, then the pool system's DespawnAll, then one frame.
  Routine UnLoadLevelAssetsAndConfiguration() override;

  /// The spawn managers still alive, collected on first use.
  std::vector<ISpawnManager<LevelData>*> SpawnControllers();

 private:
  // Held weakly: a spawn manager destroyed since (with its scene) is skipped
  // instead of being called through a dangling pointer.
  std::vector<Ref<LevelDataSpawnController>> _spawnControllers;
  bool spawnControllersCollected = false;
};

}  // namespace korvo::game
