/*
 * Appends the kinds worth picking next to the caller's list: just the started kind if it can be
 * finished, otherwise each kind with a full triple free, goals first.
 */
#include "game/match/autoplay/win_strategy.h"

#include "game/match/autoplay/tray_census.h"
#include "game/match/match_object.h"

namespace korvo::game {

void WinStrategy::NextKinds(const AutoplayView& view, std::vector<int>& kinds) {
  if (!view.tray) return;
  std::vector<int> present;
  AppendFreeKinds(view.freeObjects, present);
  for (int kind : present) {
    // Four held leaves 1 over, so two more must be free to finish the triple.
    const int held = HeldInTray(*view.tray, kind) % 3;
    if (held > 0 && FreeOfKind(view.freeObjects, kind) >= 3 - held) {
      kinds.push_back(kind);  // only this one: a second started kind could fill the tray
      return;
    }
  }
  auto isGoal = [&](int kind) {
    for (const MatchObject* object : view.freeObjects)
      if (object->MatchObjectType() == kind) return object->SetGoal();
    return false;
  };
  for (bool goals : {true, false})
    for (int kind : present)
      if (isGoal(kind) == goals && FreeOfKind(view.freeObjects, kind) >= 3) kinds.push_back(kind);
}

}  // namespace korvo::game
