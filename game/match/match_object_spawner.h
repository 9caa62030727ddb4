#pragma once
// MatchObjectSpawner: the root of a level's content. Each time the content is
// enabled it collects the active match objects below it, in hierarchy order,
// and announces them (and the ones that count for the goals) with
// MatchObjectsLoadedEvent.
#include <vector>

#include "engine/world/component.h"
#include "engine/world/object.h"

namespace korvo::game {

class LevelSystem;
class MatchObject;

class MatchObjectSpawner : public Component {
 public:
  /// Every active match object of the last announcement, in hierarchy order.
  const std::vector<Ref<MatchObject>>& AllMatchObjects() const { return allMatchObjects; }
  /// The ones among them whose setGoal is true.
  const std::vector<Ref<MatchObject>>& GoalMatchObjects() const { return goalMatchObjects; }

  /// Collects and announces the objects; nothing without a current level.
  void CreateMacthObjects();

  void OnEnabled() override { CreateMacthObjects(); }

 private:
  LevelSystem* GetLevelSystem();

  Ref<LevelSystem> _levelSystem;
  std::vector<Ref<MatchObject>> allMatchObjects;
  std::vector<Ref<MatchObject>> goalMatchObjects;
};

}  // namespace korvo::game
