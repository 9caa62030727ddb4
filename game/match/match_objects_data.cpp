/*
 * Answers by type or by chance from one list of template references.
 */
#include "game/match/match_objects_data.h"

#include "engine/core/log.h"
#include "engine/world/shared_random.h"

namespace korvo::game {

MatchObject* MatchObjectsData::GetMatchObject(int matchObjectType) const {
  // Empty references are skipped; of two templates with the same type, the earlier wins.
  for (const Ref<MatchObject>& candidate : matchObjects)
    if (candidate && candidate->MatchObjectType() == matchObjectType) return candidate.Get();
  return nullptr;
}

MatchObject* MatchObjectsData::GetRandomMatchObject() const {
  if (matchObjects.empty()) {
    Log::Warning("MatchObjectsData: no templates to pick from.");
    return nullptr;
  }
  const int index = SharedRandom().Range(0, static_cast<int>(matchObjects.size()));
  // An empty reference is not skipped here, so null can also come from a filled list.
  return matchObjects[static_cast<size_t>(index)].Get();
}

}  // namespace korvo::game
