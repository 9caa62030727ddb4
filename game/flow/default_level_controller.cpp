/*
 * Fills and clears a level through the spawners found in the world. The first load or unload
 * collects them into weak references, and both walk a copy of that list, skipping spawners
 * destroyed since. Unloading runs the spawners' own Despawn before the pool system's DespawnAll.
 */
#include "game/flow/default_level_controller.h"

#include "engine/world/find.h"
#include "game/device/game_play_pool_system.h"

namespace korvo::game {
namespace {
// Levels name their controller by class name; the name must resolve.
[[maybe_unused]] const bool defaultRegistered =
    (ClassRegistry::Register<DefaultLevelController, ILevelController, BaseLevelController<LevelData>>(),
     true);
}  // namespace

DefaultLevelController::DefaultLevelController(const DefaultLevelController& other)
    : BaseLevelController<LevelData>(other) {}

DefaultLevelController::~DefaultLevelController() = default;

::korvo::game::SceneReference DefaultLevelController::SceneReference() const {
  return level_controller::FirstGameScene(GetSceneSystem());
}

std::vector<ISpawnManager<LevelData>*> DefaultLevelController::SpawnControllers() {
  // The flag, not an empty list, marks the search as done, so a world without spawners is searched
  // only once. Spawners created after that search are not picked up.
  if (!spawnControllersCollected) {
    spawnControllersCollected = true;
    for (LevelDataSpawnController* spawner : FindObjectsByType<LevelDataSpawnController>())
      _spawnControllers.emplace_back(spawner);
  }
  std::vector<ISpawnManager<LevelData>*> alive;
  for (const Ref<LevelDataSpawnController>& spawner : _spawnControllers)
    if (spawner) alive.push_back(spawner.Get());
  return alive;
}

Routine DefaultLevelController::LoadLevelAssetsAndConfiguration() {
  // Walk weak references: a spawner may destroy another one while spawning.
  SpawnControllers();
  const std::vector<Ref<LevelDataSpawnController>> spawners = _spawnControllers;
  if (currentLevel)
    for (const Ref<LevelDataSpawnController>& spawner : spawners)
      if (spawner) spawner->Spawn(*currentLevel);
  co_await NextFrame();
}

Routine DefaultLevelController::UnLoadLevelAssetsAndConfiguration() {
  // Called only to make sure the list is filled. The raw pointers it returns are ignored, as one
  // could dangle once a Despawn destroys another spawner.
  SpawnControllers();
  const std::vector<Ref<LevelDataSpawnController>> spawners = _spawnControllers;
  for (const Ref<LevelDataSpawnController>& spawner : spawners)
    if (spawner) spawner->Despawn();
  if (GamePlayPoolSystem* pools = Korvo::GetSystem<GamePlayPoolSystem>()) pools->DespawnAll();
  co_await NextFrame();
}

}  // namespace korvo::game
