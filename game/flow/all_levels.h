#pragma once
// AllLevels: the levels in playing order. The level system loops back to
// position 10 after the last one, so the list needs at least 11 entries.
#include <memory>
#include <vector>

#include "game/flow/base_level.h"

namespace korvo::game {

class AllLevels {
 public:
  /// The playing order; entries are shared level assets.
  std::vector<std::shared_ptr<BaseLevel>> Levels;
};

}  // namespace korvo::game
