#pragma once
// MatchLevelSpawner: the level spawner of the game. Match levels build their
// template when first played; this spawner has it built before the copy.
#include "game/flow/level_spawn_manager.h"

namespace korvo::content {

class MatchLevelSpawner : public game::LevelSpawnManager {
 public:
  void Spawn(const game::LevelData& data) override;
};

}  // namespace korvo::content
