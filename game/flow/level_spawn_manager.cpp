/*
 * Copies a level's template into the world and remembers the copy so that it can be destroyed
 * later.
 */
#include "game/flow/level_spawn_manager.h"

#include <glm/gtc/quaternion.hpp>

namespace korvo::game {

LevelSpawnManager::LevelSpawnManager(const LevelSpawnManager& other) : LevelDataSpawnController(other) {}

LevelSpawnManager::~LevelSpawnManager() = default;

void LevelSpawnManager::Spawn(const LevelData& data) {
  const GameObject* levelTemplate = data.levelTemplate.Get();
  if (!levelTemplate) return;
  // Only the latest copy is remembered, so Despawn must come before another Spawn.
  instantiatedLevel =
      GameObject::Instantiate(levelTemplate, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void LevelSpawnManager::Despawn() {
  if (GameObject* level = instantiatedLevel.Get()) Object::Destroy(level);
  instantiatedLevel = nullptr;
}

}  // namespace korvo::game
