#pragma once
// Moves the saved progress to a chosen level position before the first level
// loads, so tools and tests can play any level from a fresh start.
#include "engine/world/component.h"

namespace korvo::content {

class StartLevel : public Component {
 public:
  /// The level position to start from (0 is the warm-up level).
  int position = 0;

  void OnBeforeFirstFrame() override;
};

}  // namespace korvo::content
