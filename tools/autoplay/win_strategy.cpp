#include "tools/autoplay/win_strategy.h"

#include <algorithm>
#include <cstddef>

#include "game/match/match_object.h"
#include "game/match/slots_handler.h"
#include "tools/autoplay/tray_census.h"

namespace korvo::game {

void WinStrategy::NextKinds(const AutoplayView& view, std::vector<int>& kinds) {
  if (!view.tray) return;
  std::vector<int>& present = present_;
  present.clear();
  AppendFreeKinds(view.freeObjects, present);
  // Triples already started come first, the fullest first.
  for (int wanted = 2; wanted >= 1; --wanted)
    for (int kind : present)
      if (HeldInTray(*view.tray, kind) % 3 == wanted && FreeOfKind(view.freeObjects, kind) >= 3 - wanted)
        kinds.push_back(kind);
  // A new triple only while the tray keeps room for every open one to finish.
  if (view.tray->MatchObjects().size() > kMostHeldBeforeANewTriple) return;
  auto isGoal = [&](int kind) {
    for (const MatchObject* object : view.freeObjects)
      if (object->MatchObjectType() == kind) return object->SetGoal();
    return false;
  };
  const auto newTriples = static_cast<std::ptrdiff_t>(kinds.size());
  for (bool goals : {true, false})
    for (int kind : present)
      if (HeldInTray(*view.tray, kind) % 3 == 0 && isGoal(kind) == goals &&
          FreeOfKind(view.freeObjects, kind) >= 3)
        kinds.push_back(kind);
  // Kinds with three copies in reach before those with copies still buried;
  // each kind's reach is probed once. In place: std::stable_partition takes a buffer from the heap.
  if (!view.reach) return;
  auto inReachEnd = kinds.begin() + newTriples;
  for (auto kind = inReachEnd; kind != kinds.end(); ++kind)
    if (view.reach->ReachableOfKind(*kind, 3) >= 3) std::rotate(inReachEnd++, kind, kind + 1);
}

}  // namespace korvo::game
