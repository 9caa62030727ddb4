#include "content/korvo/match_level_spawner.h"

#include "content/korvo/match_level.h"

namespace korvo::content {

void MatchLevelSpawner::Spawn(const game::LevelData& data) {
  // Level assets are shared and never const where they live; the spawner is
  // handed a const view of one, and only fills in its cached template.
  if (const auto* match = dynamic_cast<const MatchLevelData*>(&data))
    const_cast<MatchLevelData*>(match)->EnsureTemplate();
  LevelSpawnManager::Spawn(data);
}

}  // namespace korvo::content
