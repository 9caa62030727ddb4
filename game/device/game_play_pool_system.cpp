/*
 * Keeps a list of pool controllers keyed by run-time type and passes a mass despawn on to them.
 * Lookup, registration and despawn first purge entries whose engine object has died, so their raw
 * pointers are not used.
 */
#include "game/device/game_play_pool_system.h"

#include <algorithm>

namespace korvo::game {

void GamePlayPoolSystem::DropDestroyed() {
  // Untracked entries have no liveness to test, so they stay until RemoveFromPool.
  std::erase_if(poolSystemDictionary,
                [](const Entry& entry) { return entry.tracked && !entry.alive.IsAlive(); });
}

IDespawnablePoolController* GamePlayPoolSystem::Find(std::type_index type) {
  DropDestroyed();
  for (const Entry& entry : poolSystemDictionary)
    if (entry.type == type) return entry.controller;
  return nullptr;
}

void GamePlayPoolSystem::AddToPool(IDespawnablePoolController* controller) {
  if (!controller) return;
  const std::type_index type = typeid(*controller);
  // Find purges first, so a destroyed controller does not block a new one of its type.
  if (Find(type)) return;
  const auto* object = dynamic_cast<const Object*>(controller);
  poolSystemDictionary.push_back({type, controller, RefBase(object), object != nullptr});
}

void GamePlayPoolSystem::RemoveFromPool(IDespawnablePoolController* controller) {
  if (!controller) return;
  const std::type_index type = typeid(*controller);
  std::erase_if(poolSystemDictionary, [type](const Entry& entry) { return entry.type == type; });
}

void GamePlayPoolSystem::DespawnAll() {
  DropDestroyed();
  // A despawn may disable a controller (one placed under a pooled copy), which
  // unregisters it: walk a copy and skip what left the list meanwhile.
  std::vector<IDespawnablePoolController*> controllers;
  controllers.reserve(poolSystemDictionary.size());
  for (const Entry& entry : poolSystemDictionary) controllers.push_back(entry.controller);
  for (IDespawnablePoolController* controller : controllers) {
    // With A, B and C registered, if A's despawn unregisters B, B is skipped and C still runs.
    // Comparing pointers never dereferences a controller that has gone.
    const bool stillRegistered =
        std::any_of(poolSystemDictionary.begin(), poolSystemDictionary.end(), [&](const Entry& entry) {
          return entry.controller == controller && (!entry.tracked || entry.alive.IsAlive());
        });
    if (stillRegistered) controller->DespawnAll();
  }
}

}  // namespace korvo::game
