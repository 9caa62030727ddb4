#include "content/korvo/start_level.h"

#include "game/core/korvo.h"
#include "game/flow/level_system.h"
#include "game/save/save_system.h"

namespace korvo::content {

// The scene system loads the first level at the end of the first frame, after
// every OnBeforeFirstFrame, so setting the position here is in time.
void StartLevel::OnBeforeFirstFrame() {
  game::LevelSystem* levels = game::Korvo::GetSystem<game::LevelSystem>();
  if (!levels) return;
  levels->SetLevelIndex(position);
  // A chosen start may lie below the saved progress; the next save keeps it.
  if (game::SaveSystem* save = game::Korvo::FindSystem<game::SaveSystem>()) save->AcceptLowerProgress();
}

}  // namespace korvo::content
