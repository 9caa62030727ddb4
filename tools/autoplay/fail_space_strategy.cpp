#include "tools/autoplay/fail_space_strategy.h"

#include "tools/autoplay/tray_census.h"

namespace korvo::game {

void FailSpaceStrategy::NextKinds(const AutoplayView& view, std::vector<int>& kinds) {
  if (!view.tray) return;
  std::vector<int> present;
  AppendFreeKinds(view.freeObjects, present);
  // New kinds first, then second copies: a third would merge and free slots.
  for (int wanted = 0; wanted < 2; ++wanted)
    for (int kind : present)
      if (HeldInTray(*view.tray, kind) == wanted) kinds.push_back(kind);
}

}  // namespace korvo::game
