#include "content/korvo/start_level.h"

#include "game/core/korvo.h"
#include "game/flow/level_system.h"

namespace korvo::content {

// The scene system loads the first level at the end of the first frame, after
// every OnBeforeFirstFrame, so setting the position here is in time.
void StartLevel::OnBeforeFirstFrame() {
  if (game::LevelSystem* levels = game::Korvo::GetSystem<game::LevelSystem>()) levels->SetLevelIndex(position);
}

}  // namespace korvo::content
