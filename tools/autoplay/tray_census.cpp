/*
 * Linear scans by match type that keep no state, so each call reflects the lists as they are at
 * that moment.
 */
#include "tools/autoplay/tray_census.h"

#include <algorithm>

#include "game/match/match_object.h"
#include "game/match/slots_handler.h"

namespace korvo::game {

int HeldInTray(const SlotsHandler& tray, int kind) {
  int held = 0;
  // Null entries in the tray's list are skipped; the free objects below are dereferenced
  // unchecked, so they must not be null.
  for (const Ref<MatchObject>& object : tray.MatchObjects())
    if (object && object->MatchObjectType() == kind) ++held;
  return held;
}

int FreeOfKind(std::span<MatchObject* const> freeObjects, int kind) {
  return static_cast<int>(
      std::count_if(freeObjects.begin(), freeObjects.end(),
                    [kind](const MatchObject* object) { return object->MatchObjectType() == kind; }));
}

void AppendFreeKinds(std::span<MatchObject* const> freeObjects, std::vector<int>& kinds) {
  // The list is not cleared first: kinds already in it stay and are not added twice.
  for (const MatchObject* object : freeObjects)
    if (std::find(kinds.begin(), kinds.end(), object->MatchObjectType()) == kinds.end())
      kinds.push_back(object->MatchObjectType());
}

}  // namespace korvo::game
